// Keeps the match camera above the human player: once per fixed step the camera glides toward
// a point 10 units above the player, by spherical interpolation of the two positions taken as
// vectors from the world origin. The camera's rotation is the scene's and never changes.
#pragma once

#include "combat/player_controller.h"
#include "engine/api/world.h"

class CameraController : public engine::Component {
  ENGINE_KIND(CameraController)
 public:
  static constexpr float kHeightAbovePlayer = 10.0f;
  static constexpr float kFollowRate = 10.0f;  // interpolation factor per second of step

  // Written by the player when its object is created; empty once that object is removed.
  engine::Ref<PlayerController> pc;

  template <class A>
  void fields(A& a) {
    a("pc", pc);
  }
  void fixedUpdate() override;
};
