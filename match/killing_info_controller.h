// A kill message: fades its text label out by a fixed amount of alpha per fixed step and removes
// its object once the alpha has run out. It does not move by itself; paused, it stays.
#pragma once

#include "engine/api/math.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"

class KillingInfoController : public engine::Component {
  ENGINE_KIND(KillingInfoController)
 public:
  engine::Ref<engine::Text> text;
  // Subtracted from the label's colour every fixed step (only alpha by default).
  engine::Color32 color{0, 0, 0, 5};

  template <class A>
  void fields(A& a) {
    a("text", text);
    a("color", color);
  }

  void start() override;
  void fixedUpdate() override;
};
