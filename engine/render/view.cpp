/*
 * Chooses the view for a world and converts between floor positions and screen pixels. Both
 * conversions share one scale, so they undo each other on the floor plane.
 */
#include "engine/render/view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {

View View::of(World& world) {
  View v;
  v.screenWidth = static_cast<float>(world.screen().width());
  v.screenHeight = static_cast<float>(world.screen().height());
  // A main camera decides the view; the arena outline only serves without one.
  if (Camera* cam = Camera::main(world)) return cam->view(v.screenWidth, v.screenHeight);
  const auto& outline = world.sceneSettings().arena.outline;
  if (outline.empty()) return v;
  Vec2 lo = outline.front(), hi = outline.front();
  for (Vec2 p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  v.centre = {(lo.x + hi.x) / 2, 0, (lo.y + hi.y) / 2};
  float aspect = v.screenWidth / v.screenHeight;
  // The larger need wins: a 60 by 20 outline at aspect 2 needs 10 for height and 15 for width, so
  // 15.75 with the margin.
  float half = std::max((hi.y - lo.y) / 2, (hi.x - lo.x) / 2 / aspect) * 1.05f;
  if (half > 1e-3f) v.orthographicSize = half;
  return v;
}

float View::pixelsPerUnit() const {
  // The floor keeps the divisor above zero for a zero or negative size.
  float half = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  return screenHeight / (2 * half);
}

Vec2 View::worldToScreen(Vec3 p) const {
  float k = pixelsPerUnit();
  return {screenWidth / 2 + (p.x - centre.x) * k, screenHeight / 2 + (p.z - centre.z) * k};
}

// Height does not affect the projection, so the caller supplies `y`.
Vec3 View::screenToWorld(Vec2 p, float y) const {
  float k = pixelsPerUnit();
  return {centre.x + (p.x - screenWidth / 2) / k, y, centre.z + (p.y - screenHeight / 2) / k};
}

}  // namespace engine
