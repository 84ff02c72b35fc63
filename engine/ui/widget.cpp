#include "engine/ui/widget.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/input.h"

namespace engine {

ENGINE_REGISTER(Widget, Component)

Rect Widget::screenRect(float screenWidth, float screenHeight) const {
  Rect parent{0, 0, screenWidth, screenHeight};
  // The nearest widget above this one holds it; without one the screen does.
  for (GameObject* p = gameObject().parentObject(); p; p = p->parentObject())
    if (auto* w = p->getComponent<Widget>()) {
      parent = w->screenRect(screenWidth, screenHeight);
      break;
    }
  float x0 = parent.x + parent.width * anchorMin.x;
  float x1 = parent.x + parent.width * anchorMax.x;
  float y0 = parent.y + parent.height * anchorMin.y;
  float y1 = parent.y + parent.height * anchorMax.y;
  float w = (x1 - x0) + size.x;
  float h = (y1 - y0) + size.y;
  // The pivot sits at the anchors' point given by the pivot fraction, moved by `position`.
  float px = x0 + (x1 - x0) * pivot.x + position.x;
  float py = y0 + (y1 - y0) * pivot.y + position.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect Widget::screenRect() const {
  const Screen& s = world().screen();
  return screenRect(static_cast<float>(s.width()), static_cast<float>(s.height()));
}

}  // namespace engine
