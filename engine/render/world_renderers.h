// World-space drawing: sprites and a textured quad (a renderer whose material has a main
// texture), lying in the floor plane at their object's position, sized by its scale; rings
// showing a collider's reach.
#pragma once

#include "engine/core/assets.h"
#include "engine/core/component.h"

namespace engine {

class SpriteRenderer : public Component {
  ENGINE_KIND(SpriteRenderer)
 public:
  Sprite sprite;
  Color color = Color::white();
  int order = 0;
  template <class A>
  void fields(A& a) {
    a("sprite", sprite);
    a("color", color);
    a("order", order);
  }
};

struct Material {
  Texture mainTexture;
  Color color = Color::white();
  template <class A>
  void fields(A& a) {
    a("mainTexture", mainTexture);
    a("color", color);
  }
};

class MeshRenderer : public Component {
  ENGINE_KIND(MeshRenderer)
 public:
  Material material;
  int order = -100;
  template <class A>
  void fields(A& a) {
    a("material", material);
    a("order", order);
  }
};

// The reach of the sphere collider on the same object, drawn as a ring on the floor (a blast's
// radius, a trigger's range): as wide as the collider's world radius, `rim` world units thick.
// Without a sphere collider nothing is drawn.
class RangeRing : public Component {
  ENGINE_KIND(RangeRing)
 public:
  Color color{1, 1, 1, 0.8f};
  float rim = 0.4f;
  int order = 6;
  template <class A>
  void fields(A& a) {
    a("color", color);
    a("rim", rim);
    a("order", order);
  }
};

}  // namespace engine
