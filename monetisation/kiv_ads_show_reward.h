// A short-lived rewarded-video companion: it listens for the SDK's rewarded-video display
// states (pausing and muting while one is on screen, paying 500 money when it closes if
// `rewardType` is 0), and after `loadtime` seconds of real time ends the loading state of its
// button and removes itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/api/world.h"

class KivAdsShowReward : public engine::Component {
  ENGINE_KIND(KivAdsShowReward)
 public:
  engine::ObjectRef btn;
  int32_t rewardType = 0;

  template <class A>
  void fields(A& a) {
    a("btn", btn);
    a("rewardType", rewardType);
    a("t", t);
  }
  static void describe(engine::KindBuilder<KivAdsShowReward>& k);

  void awake() override;
  void start() override;
  void update() override;
  void ShowReward() { t = loadtime; }

 private:
  void onDisplay(const std::string& state);
  void GetReward();
  bool showOnEnable = true;  // not read
  float loadtime = 3.5f;
  float updatetime = 10000;  // not read
  bool isPause = false;
  float t = 3.5f;
  bool ended_ = false;
};
