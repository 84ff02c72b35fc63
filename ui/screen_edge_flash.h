// The screen's edge flashes when the human player is hit, so that no hit, and no death, goes
// unseen. The edge is the images below this object: Flash shows each at its own colour and
// fades its alpha to nothing over `seconds` of real time (a hit just before a pause still
// fades); a hit during a flash starts it again. While there is nothing to show the images are
// hidden. They should take no presses (Image.takesPresses false): a finger that lands on the
// edge during a flash still reaches the stick beneath.
#pragma once

#include <vector>

#include "engine/api/math.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"

class ScreenEdgeFlash : public engine::Component {
  ENGINE_KIND(ScreenEdgeFlash)
 public:
  float seconds = 0.7f;

  template <class A>
  void fields(A& a) {
    a("seconds", seconds);
  }
  static void describe(engine::KindBuilder<ScreenEdgeFlash>& k);

  void Flash();
  bool showing() const { return left_ > 0; }

  void awake() override;
  void update() override;
  void onDisable() override;

 private:
  struct Part {
    engine::Ref<engine::Image> image;
    engine::Color full;
  };
  void show(float level);
  void hide();

  std::vector<Part> parts_;
  float left_ = 0;
};
