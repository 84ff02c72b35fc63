// A camera. It looks straight down by default (rotation euler(90, 0, 0)); the renderer maps world
// x to screen x and world z to screen up, `orthographicSize` world units from the centre to the
// top edge.
#pragma once

#include "engine/core/component.h"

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
  // The first enabled camera on an active object tagged "MainCamera", else the first camera.
  static Camera* main(World& world);
};

}  // namespace engine
