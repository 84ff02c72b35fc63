// A probe for the engine services sample: sends its object's navigation agent to `target` when
// it starts.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

class Walker : public engine::Component {
  ENGINE_KIND(Walker)
 public:
  engine::Vec3 target{};
  template <class A>
  void fields(A& a) {
    a("target", target);
  }
  void start() override;
};
