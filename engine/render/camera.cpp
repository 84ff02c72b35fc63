/*
 * Picks the camera to draw with and converts between world and screen. Each conversion builds a
 * fresh View from the camera's current position and size, so it follows changes at once and
 * nothing is cached.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/view.h"

namespace engine {

ENGINE_REGISTER(Camera, Component)

Camera* Camera::main(World& world) {
  Camera* any = nullptr;
  for (Camera* c : world.findObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    // Remembers only the first enabled camera as a fallback; the search goes on because a tagged
    // one may follow.
    if (!any) any = c;
  }
  return any;
}

View Camera::view(float screenWidth, float screenHeight) const {
  View v;
  v.centre = gameObject().position();
  v.orthographicSize = orthographicSize;
  v.background = background;
  v.screenWidth = screenWidth;
  v.screenHeight = screenHeight;
  return v;
}

float Camera::pixelsPerUnit(float screenHeight) const {
  // The width is a filler, as the scale is set by the height.
  return view(1, screenHeight).pixelsPerUnit();
}

Vec2 Camera::worldToScreen(Vec3 point, float screenWidth, float screenHeight) const {
  return view(screenWidth, screenHeight).worldToScreen(point);
}

Vec3 Camera::screenToWorld(Vec2 point, float screenWidth, float screenHeight, float y) const {
  return view(screenWidth, screenHeight).screenToWorld(point, y);
}

}  // namespace engine
