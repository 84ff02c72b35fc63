// A camera looking straight down on the floor plane (a scene gives its object the rotation
// euler(90, 0, 0), under which its up axis is world z): world x maps to screen x and world z to
// screen up, centred on the camera's position, `orthographicSize` world units from the centre
// to the top edge. The object's rotation does not change the mapping; height does not matter.
#pragma once

#include "../core/component.h"
#include "../math/vec.h"
#include "view.h"

namespace engine {

class Camera : public Component {
  ENGINE_KIND(Camera)
 public:
  float orthographicSize = 30;
  Color background{0.1f, 0.1f, 0.12f, 1};
  template <class A>
  void fields(A& a) {
    a("orthographicSize", orthographicSize);
    a("background", background);
  }
  // The first enabled camera on an active object tagged "MainCamera", else the first enabled
  // camera on an active object; null when there is none.
  static Camera* main(World& world);

  // The view this camera gives on a screen of that size.
  View view(float screenWidth, float screenHeight) const;
  // Screen pixels (y up) per world unit on a screen of that height; a size that is not positive
  // counts as a tiny one.
  float pixelsPerUnit(float screenHeight) const;
  Vec2 worldToScreen(Vec3 point, float screenWidth, float screenHeight) const;
  // The floor point (at height `y`) under a screen point.
  Vec3 screenToWorld(Vec2 point, float screenWidth, float screenHeight, float y = 0) const;
};

}  // namespace engine
