// The flash at a weapon's muzzle: an object under the fire point, hidden until the weapon fires,
// then shown for a few hundredths of a second of game time.
#pragma once

#include "engine/api/world.h"

class MuzzleFlash : public engine::Component {
  ENGINE_KIND(MuzzleFlash)
 public:
  float seconds = 0.05f;

  template <class A>
  void fields(A& a) {
    a("seconds", seconds);
  }
  // Shows the flash (again, from the start, when it is already showing).
  void show();

 private:
  engine::Routine Hide();
};
