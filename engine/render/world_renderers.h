// World-space drawing: sprites and a textured quad (a renderer whose material has a main
// texture), lying in the floor plane at their object's position, sized by its scale.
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

}  // namespace engine
