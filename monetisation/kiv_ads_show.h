// The interstitial pacer: a countdown in real time that restarts from `updatetime` once it
// falls below -1.2 x `loadtime` (it requests nothing when it runs out), ShowNow for the match
// manager, and the interstitial display listener that pauses and mutes the game while an
// interstitial is on screen.
#pragma once

#include <string>

#include "engine/api/world.h"

class KivAdsShow : public engine::Component {
  ENGINE_KIND(KivAdsShow)
 public:
  bool showOnEnable = true;
  float loadtime = 1;
  float updatetime = 120;
  float t = 0;

  template <class A>
  void fields(A& a) {
    a("showOnEnable", showOnEnable);
    a("loadtime", loadtime);
    a("updatetime", updatetime);
    a("t", t);
    a("isPause", isPause);
  }
  static void describe(engine::KindBuilder<KivAdsShow>& k);

  void awake() override;
  void onEnable() override;
  void update() override;

  void Show();
  void ShowNow();

 private:
  void onDisplay(const std::string& state);
  bool isPause = false;
};
