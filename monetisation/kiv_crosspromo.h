// The cross-promotion button: shows its icons in turn, each change starting with a white flash
// that fades out, all in real time (it goes on while the game is paused). A click creates a
// short-lived show object (KivCrosspromoShow).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/api/widgets.h"
#include "engine/api/world.h"

class KivCrosspromo : public engine::Component {
  ENGINE_KIND(KivCrosspromo)
 public:
  float changeIconsTimer = 6;
  float faderTimer = 0.5f;
  std::vector<engine::Sprite> iconsGp;
  std::vector<engine::Sprite> iconsIos;  // not read
  engine::ObjectRef text;
  engine::Ref<engine::Image> flashFx;
  engine::TemplateRef kivCrosspromoShowObject;

  template <class A>
  void fields(A& a) {
    a("changeIconsTimer", changeIconsTimer);
    a("faderTimer", faderTimer);
    a("iconsGp", iconsGp);
    a("iconsIos", iconsIos);
    a("text", text);
    a("flashFx", flashFx);
    a("kivCrosspromoShowObject", kivCrosspromoShowObject);
    a("t", t);
    a("k", k);
    a("delayt", delayt);
  }
  static void describe(engine::KindBuilder<KivCrosspromo>& k);

  void awake() override;
  void update() override;
  void ShowCrosspromo();

 private:
  void showIcon();
  float t = 0;
  int32_t k = 0;
  engine::Ref<engine::Image> img;
  int32_t delayt = 30;
};

// Stands for the cross-promotion advertisement: after `loadTimer` seconds of real time it
// builds the ad-mediation SDK's show options with the tag "crosspromo" (requesting nothing
// with them) and removes itself.
class KivCrosspromoShow : public engine::Component {
  ENGINE_KIND(KivCrosspromoShow)
 public:
  static constexpr const char* kTag = "crosspromo";
  float loadTimer = 1;
  template <class A>
  void fields(A& a) {
    a("loadTimer", loadTimer);
  }
  void update() override;

 private:
  bool done_ = false;
};
