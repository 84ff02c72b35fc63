/*
 * Picks the world's main camera and converts between world x/z and screen pixels. Both directions
 * share the scale from pixelsPerUnit, so they undo each other as long as the camera and the screen
 * size stay the same.
 */
#include "engine/ui/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER(Camera, Component)

Camera* Camera::main(World& world) {
  Camera* any = nullptr;
  for (Camera* c : world.findObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!any) any = c;
  }
  return any;
}

float Camera::pixelsPerUnit(float screenHeight) const {
  // The floor keeps the divisor positive for a zero, negative or NaN size. With size 30 on a 720
  // pixel high screen a unit is 720 / 60 = 12 pixels.
  float half = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  return screenHeight / (2 * half);
}

Vec2 Camera::worldToScreen(Vec3 point, float screenWidth, float screenHeight) const {
  Vec3 c = gameObject().position();
  float k = pixelsPerUnit(screenHeight);
  return {screenWidth / 2 + (point.x - c.x) * k, screenHeight / 2 + (point.z - c.z) * k};
}

Vec3 Camera::screenToWorld(Vec2 point, float screenWidth, float screenHeight, float y) const {
  Vec3 c = gameObject().position();
  float k = pixelsPerUnit(screenHeight);
  return {c.x + (point.x - screenWidth / 2) / k, y, c.z + (point.y - screenHeight / 2) / k};
}

}  // namespace engine
