// The view a frame is drawn from: the main camera when the scene has one, otherwise a view
// centred on the arena (the scene's outline fitted to the screen, or 30 units up from the
// centre when the scene has none). World x maps to screen x, world z to screen up; pixels
// count from the bottom-left corner.
#pragma once

#include "../math/vec.h"

namespace engine {

class World;

struct View {
  Vec3 centre{};
  float orthographicSize = 30;
  Color background{0.1f, 0.1f, 0.12f, 1};
  float screenWidth = 1280, screenHeight = 720;

  static View of(World& world);

  float pixelsPerUnit() const;
  Vec2 worldToScreen(Vec3 p) const;
  // The floor point (at height `y`) under a screen point.
  Vec3 screenToWorld(Vec2 p, float y = 0) const;
  // A point on the floor plane as an (x, z) pair seen on the screen, without the offset.
  static Vec2 onFloor(Vec3 v) { return {v.x, v.z}; }
};

}  // namespace engine
