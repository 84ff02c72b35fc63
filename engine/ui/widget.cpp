#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/world_renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/input_router.h"

namespace engine {

ENGINE_REGISTER(Widget, Component)

namespace {

// What the widgets of one canvas (or of none) lay out in, in pixels.
struct Frame {
  Rect screen;
  Rect safe;  // the whole screen for widgets under no canvas
  float scale = 1;
};

Frame frameOf(const Widget& w, float screenWidth, float screenHeight) {
  Frame f{{0, 0, screenWidth, screenHeight}, {0, 0, screenWidth, screenHeight}, 1};
  const CanvasScaler* canvas = canvasOf(w.gameObject());
  if (!canvas) return f;
  f.scale = canvas->scaleFor(screenWidth, screenHeight);
  // The world's insets, held within this size the way the screen holds them within its own.
  Screen sized;
  sized.setSize(static_cast<int>(std::lround(screenWidth)),
                static_cast<int>(std::lround(screenHeight)));
  sized.setSafeArea(w.world().screen().safeArea());
  const SafeArea& a = sized.safeArea();
  f.safe = {static_cast<float>(a.left), static_cast<float>(a.bottom),
            std::max(0.0f, screenWidth - static_cast<float>(a.left + a.right)),
            std::max(0.0f, screenHeight - static_cast<float>(a.bottom + a.top))};
  return f;
}

const Widget* widgetAbove(const Widget& w) {
  for (GameObject* p = w.gameObject().parentObject(); p; p = p->parentObject())
    if (auto* above = p->getComponent<Widget>()) return above;
  return nullptr;
}

// The widget's rectangle; `forChildren` asks for the one what lies below it lays out in, which
// for a full-screen widget is its place inside the safe area.
Rect place(const Widget& w, const Frame& f, bool forChildren) {
  const Widget* above = widgetAbove(w);
  const Rect parent = above                          ? place(*above, f, true)
                      : w.fullScreen && !forChildren ? f.screen
                                                     : f.safe;
  float x0 = parent.x + parent.width * w.anchorMin.x;
  float x1 = parent.x + parent.width * w.anchorMax.x;
  float y0 = parent.y + parent.height * w.anchorMin.y;
  float y1 = parent.y + parent.height * w.anchorMax.y;
  float width = (x1 - x0) + w.size.x * f.scale;
  float height = (y1 - y0) + w.size.y * f.scale;
  float px = x0 + (x1 - x0) * w.pivot.x + w.position.x * f.scale;
  float py = y0 + (y1 - y0) * w.pivot.y + w.position.y * f.scale;
  return {px - width * w.pivot.x, py - height * w.pivot.y, width, height};
}

}  // namespace

Rect Widget::screenRect(float screenWidth, float screenHeight) const {
  return place(*this, frameOf(*this, screenWidth, screenHeight), false);
}

Rect Widget::screenRect() const {
  const Screen& s = world().screen();
  return screenRect(static_cast<float>(s.width()), static_cast<float>(s.height()));
}

Vec2 Widget::screenPosition() const {
  Rect r = screenRect();
  return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

void Widget::setScreenPosition(Vec2 point) {
  position = position + (point - screenPosition()) * (1 / canvasScale());
}

float Widget::canvasScale() const {
  const CanvasScaler* canvas = canvasOf(gameObject());
  if (!canvas) return 1;
  const Screen& s = world().screen();
  return canvas->scaleFor(static_cast<float>(s.width()), static_cast<float>(s.height()));
}

namespace {

// The enabled widgets of `o`'s active tree in tree order. A kind's base is its C++ base, so
// comparing kinds tells a widget apart without a dynamic_cast of every component in the world
// (this runs twice a frame: for the input and for the draw list).
void collectWidgets(GameObject& o, const ComponentKind& widget, std::vector<Widget*>& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (c->kind().isA(widget)) {
      auto* w = static_cast<Widget*>(c.get());
      if (w->enabled()) out.push_back(w);
    }
  for (const ObjectRef& child : o.children())
    if (GameObject* c = child.get()) collectWidgets(*c, widget, out);
}

}  // namespace

std::vector<Widget*> widgetsInDrawOrder(World& world) {
  std::vector<Widget*> out;
  const ComponentKind& widget = Widget::staticKind();
  for (const ObjectRef& root : world.roots())
    if (GameObject* r = root.get()) collectWidgets(*r, widget, out);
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
