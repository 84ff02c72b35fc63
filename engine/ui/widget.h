// Screen-space widgets. A widget's rectangle is placed inside its parent widget's rectangle (or
// the screen, for a widget with no widget above it): the anchors are fractions of the parent
// rectangle (0,0 bottom-left, 1,1 top-right), `position` offsets the pivot from the anchor
// point in pixels, `size` is added to the anchors' span. Widgets draw in tree order (parents
// before children, earlier siblings first), then by `order`.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner, pixels, y up
  bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

class Widget : public Component {
  ENGINE_KIND(Widget)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100, 30};
  int order = 0;

  template <class A>
  void fields(A& a) {
    a("anchorMin", anchorMin);
    a("anchorMax", anchorMax);
    a("pivot", pivot);
    a("position", position);
    a("size", size);
    a("order", order);
  }
  // The rectangle on a screen of the given size.
  Rect screenRect(float screenWidth, float screenHeight) const;
  // The rectangle on the world's current screen.
  Rect screenRect() const;
};

}  // namespace engine
