/*
 * Moves the camera part of the way to its goal each fixed step, and leaves it still while no
 * player is set.
 */
#include "combat/camera_controller.h"

#include "combat/player_controller.h"
#include "engine/api/math.h"
#include "engine/api/world.h"

ENGINE_REGISTER(CameraController, engine::Component)

void CameraController::fixedUpdate() {
  const PlayerController* player = pc.get();
  if (!player) return;
  const engine::Vec3 target =
      player->gameObject().position() + engine::Vec3{0, kHeightAbovePlayer, 0};
  engine::GameObject& self = gameObject();
  // A step of 0.02 s gives 0.2.
  const float t = world().time().fixedDeltaTime * kFollowRate;
  self.setPosition(engine::slerp(self.position(), target, t));
}
