#include "engine/ui/widget.h"

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/world_renderers.h"
#include "engine/services/input.h"
#include "engine/ui/button.h"
#include "engine/ui/input_router.h"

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
  float px = x0 + (x1 - x0) * pivot.x + position.x;
  float py = y0 + (y1 - y0) * pivot.y + position.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect Widget::screenRect() const {
  const Screen& s = world().screen();
  return screenRect(static_cast<float>(s.width()), static_cast<float>(s.height()));
}

Vec2 Widget::screenPosition() const {
  Rect r = screenRect();
  return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

void Widget::setScreenPosition(Vec2 point) { position = position + (point - screenPosition()); }

std::vector<Widget*> widgetsInDrawOrder(World& world) {
  std::vector<Widget*> out;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled()) out.push_back(w);
    for (const ObjectRef& child : o.children())
      if (GameObject* c = child.get()) walk(*c);
  };
  for (const ObjectRef& root : world.roots())
    if (GameObject* r = root.get()) walk(*r);
  std::stable_sort(out.begin(), out.end(),
                   [](const Widget* a, const Widget* b) { return a->order < b->order; });
  return out;
}

Button* buttonAt(World& world, Vec2 point) {
  Widget* w = widgetAt(world, point);
  for (GameObject* o = w ? &w->gameObject() : nullptr; o; o = o->parentObject())
    if (auto* b = o->getComponent<Button>()) return b->clickable() ? b : nullptr;
  return nullptr;
}

bool isWorldAttached(const Widget& widget) {
  for (const GameObject* o = &widget.gameObject(); o; o = o->parentObject())
    for (const auto& c : o->components()) {
      const Component* k = c.get();
      if (dynamic_cast<const Collider*>(k) || dynamic_cast<const Rigidbody*>(k) ||
          dynamic_cast<const SpriteRenderer*>(k) || dynamic_cast<const MeshRenderer*>(k))
        return true;
    }
  return false;
}

}  // namespace engine
