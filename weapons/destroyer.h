// Removes its object once the object has existed for more than one second of game time
// (explosions carry it, so a blast is gone shortly after it went off).
#pragma once

#include "engine/api/world.h"

class Destroyer : public engine::Component {
  ENGINE_KIND(Destroyer)
 public:
  template <class A>
  void fields(A& a) {
    a("t", t);
  }
  void update() override;

 private:
  float t = 0;  // game seconds lived so far
};
