// The frame-rate read-out: while the player's "show the frame rate" setting is on, `label`
// shows "FPS n", the frames counted over each `interval` of real time divided by that time,
// rounded. Real time, so a paused game still shows how fast it draws; while the setting is
// off the label is empty and nothing is counted, so a read-out switched on starts afresh.
#pragma once

#include <cstdint>

#include "engine/api/widgets.h"
#include "engine/api/world.h"

class FpsLabel : public engine::Component {
  ENGINE_KIND(FpsLabel)
 public:
  engine::Ref<engine::Text> label;
  float interval = 0.5f;  // real seconds
  template <class A>
  void fields(A& a) {
    a("label", label);
    a("interval", interval);
  }
  void update() override;

 private:
  void reset();
  double counted_ = 0;  // real seconds of the frames counted
  int64_t frames_ = 0;
};
