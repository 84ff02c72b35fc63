// World-space drawing: sprites and a textured quad (a renderer whose material has a main
// texture), lying in the floor plane at their object's position, sized by its scale; rings
// showing a collider's reach; the border of the scene's arena; text labels at their object.
#pragma once

#include <string>

#include "../core/assets.h"
#include "../core/component.h"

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

// An `endless` renderer is a floor that never ends in a void: its tiled texture goes on past
// the quad over everything the view shows, the tiles continuing the quad's own, so the texture
// shown beyond the quad is always the one its material has now. Only the drawing grows: the
// object, its scale and the arena stay as they are. A texture that does not repeat (no tile
// length in the catalogue) or a turned quad draws as the quad alone.
class MeshRenderer : public Component {
  ENGINE_KIND(MeshRenderer)
 public:
  Material material;
  int order = -100;
  bool endless = false;
  template <class A>
  void fields(A& a) {
    a("material", material);
    a("order", order);
    a("endless", endless);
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

// The outline of the scene's arena (its settings' `arena.outline`) drawn on the floor as a
// border: a line `width` world units wide over a band `underWidth` wide, so it shows on light
// and dark floors alike; each at least 2 pixels wide however far the view is. Drawing only:
// the outline and the navigation floor are the scene's. Nothing is drawn without an outline.
class ArenaBorder : public Component {
  ENGINE_KIND(ArenaBorder)
 public:
  Color color{1, 1, 1, 0.9f};
  float width = 1.6f;
  Color underColor{0, 0, 0, 0.5f};
  float underWidth = 4.4f;
  int order = -99;
  template <class A>
  void fields(A& a) {
    a("color", color);
    a("width", width);
    a("underColor", underColor);
    a("underWidth", underWidth);
    a("order", order);
  }
};

// A 3D text label: `text` centred on its object's position, over everything of the world (a
// name over a combatant). Its line is `characterSize` times kTextMeshLineHeight world units
// high at the object's x scale, and never smaller than a label must be to read (draw_list.h).
class TextMesh : public Component {
  ENGINE_KIND(TextMesh)
 public:
  std::string text;
  Color color = Color::white();
  float characterSize = 1;
  template <class A>
  void fields(A& a) {
    a("text", text);
    a("color", color);
    a("characterSize", characterSize);
  }
};

}  // namespace engine
