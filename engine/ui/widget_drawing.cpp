/*
 * Turns the world's enabled widgets into draw commands, in one pass for those that hang under
 * world objects and one for the rest. buildDrawList makes a layer on the stack, which collects the
 * widgets once, and hands it to buildWorldDrawList. Both passes walk that list with the same
 * worldAttached test, so no widget is drawn in both, and widget() then picks the commands by kind.
 * The layer keeps raw pointers and cached answers, so the object tree must not change while it is
 * in use.
 */
#include "engine/ui/widget_drawing.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/world_renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_router.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_stick.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {

constexpr Color kBarBackground{0, 0, 0, 0.55f};
constexpr Color kFieldBackground{1, 1, 1, 0.9f};
constexpr Color kFieldText{0.1f, 0.1f, 0.1f, 1};

class WidgetLayer final : public DrawListLayer {
 public:
  explicit WidgetLayer(World& world) : widgets_(widgetsInDrawOrder(world)) {
    typingInto_ = fieldTypedInto(world);
  }

  size_t expectedCommands() const override { return widgets_.size() * 2; }

  void labels(const DrawPlaces& places, std::vector<DrawCommand>& out) override {
    for (Widget* w : widgets_) {
      if (!worldAttached(*w)) continue;
      Widget& top = topWidget(*w);
      // The run is laid out as if on the screen, then shifted whole: with the top widget's pivot
      // at (640, 360) and its object's place at (200, 500), its widgets move by (-440, 140) and
      // keep their places relative to each other.
      Vec2 offset = places.placeOf(top.gameObject()) - top.screenPosition();
      Rect r = w->screenRect();
      r.x += offset.x;
      r.y += offset.y;
      Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
      // Half of width plus height is never less than half the diagonal (60 by 80 gives 70 against
      // 50), so this reach covers the corners too.
      if (!places.onScreen(centre, 0.5f * (r.width + r.height))) continue;
      widget(*w, r, DrawLayer::Labels, out);
    }
  }

  void screen(const DrawPlaces&, std::vector<DrawCommand>& out) override {
    for (Widget* w : widgets_)
      if (!worldAttached(*w)) widget(*w, w->screenRect(), DrawLayer::Screen, out);
  }

 private:
  // isWorldAttached, with each object on the way up looked at once a frame (the screen's
  // widgets share their ancestors) and each component type told apart once.
  bool worldAttached(const GameObject* o) {
    if (!o) return false;
    auto it = attached_.find(o);
    if (it != attached_.end()) return it->second;
    bool found = false;
    for (const auto& c : o->components())
      if (placesInWorld(*c)) {
        found = true;
        break;
      }
    // The recursion stores an answer for each ancestor it visits, so a sibling's lookup stops at
    // their parent. Those insertions may rehash the map, so `it` is not used past here.
    if (!found) found = worldAttached(o->parentObject());
    attached_.emplace(o, found);
    return found;
  }
  bool worldAttached(const Widget& w) { return worldAttached(&w.gameObject()); }

  // Whether a component puts its object in the world: a collider, a body or a world renderer.
  bool placesInWorld(const Component& c) {
    // The casts below depend on nothing but the dynamic type, so one answer serves every component
    // of that type.
    const std::type_info* type = &typeid(c);
    auto it = placing_.find(type);
    if (it != placing_.end()) return it->second;
    const bool places = dynamic_cast<const Collider*>(&c) || dynamic_cast<const Rigidbody*>(&c) ||
                        dynamic_cast<const SpriteRenderer*>(&c) ||
                        dynamic_cast<const MeshRenderer*>(&c);
    placing_.emplace(type, places);
    return places;
  }

  void widget(Widget& w, Rect r, DrawLayer layer, std::vector<DrawCommand>& out) {
    DrawCommand c;
    c.layer = layer;
    c.source = w.object();
    c.kind = DrawCommand::Kind::Quad;
    c.centre = {r.x + r.width / 2, r.y + r.height / 2};
    c.size = {r.width, r.height};
    if (auto* t = dynamic_cast<Text*>(&w)) {
      if (t->text.empty()) return;
      c.kind = DrawCommand::Kind::Text;
      c.text = drawnText(t->text);
      c.color = t->color;
      c.fontSize = drawnFontSize(t->screenFontSize());
      c.align = t->align;
      c.valign = t->valign;
      c.box = r;
      c.outline = textOutline(c.fontSize);
      out.push_back(std::move(c));
    } else if (auto* im = dynamic_cast<Image*>(&w)) {
      if (im->fillAmount() <= 0) return;
      c.image = im->sprite.name;
      c.color = im->color;
      c.fill = im->fillAmount();
      // A screen image turns with its object (an arrow pointing somewhere).
      if (layer == DrawLayer::Screen) {
        // The angle is that of the object's right axis in the x-y plane: a quarter turn about z
        // takes it to (0, 1), giving 90 degrees. An axis almost along z has no such direction, so
        // the angle keeps its default.
        const Vec3 right = w.gameObject().rotation() * Vec3::right();
        if (std::hypot(right.x, right.y) > 1e-3f)
          c.angle = std::atan2(right.y, right.x) * mathf::kRad2Deg;
      }
      out.push_back(std::move(c));
    } else if (auto* hb = dynamic_cast<HealthBar*>(&w)) {
      c.color = kBarBackground;
      out.push_back(c);
      float f = std::clamp(hb->normalized(), 0.0f, 1.0f);
      if (f <= 0) return;
      c.color = hb->fillColor;
      c.fill = f;
      out.push_back(std::move(c));
    } else if (auto* st = dynamic_cast<VirtualStick*>(&w)) {
      stick(*st, layer, out);
    } else if (auto* b = dynamic_cast<Button*>(&w)) {
      c.image = b->sprite.name;
      c.color = b->color;
      out.push_back(std::move(c));
    } else if (auto* in = dynamic_cast<InputField*>(&w)) {
      c.color = kFieldBackground;
      out.push_back(c);
      // An empty field still gets its text command while it is typed into, since that command
      // carries the caret.
      const bool typing = in == typingInto_;
      if (in->text.empty() && !typing) return;
      c.kind = DrawCommand::Kind::Text;
      c.text = drawnText(in->text);
      c.color = kFieldText;
      // A field 40 high gives 24 here and a margin of 10 below; one 12 high gives 7.2, raised to
      // 10, and the margin stays at its floor of 6.
      const float px = r.height * 0.6f;  // not a number or huge: the bounds hold
      c.fontSize = px >= kMaxFontPixels ? kMaxFontPixels : px >= 10 ? static_cast<int>(px) : 10;
      c.valign = VerticalAlign::Middle;
      // Off the border by a margin that grows with the field, on one line, the caret after it.
      const float margin = std::max(6.0f, r.height * 0.25f);
      c.box = {r.x + margin, r.y, std::max(0.0f, r.width - 2 * margin), r.height};
      c.singleLine = true;
      c.caret = typing;
      out.push_back(std::move(c));
    }
  }

  // The base (a faint disc with a rim) and the knob, both see-through; the stick's opacity
  // scales all three.
  static void stick(const VirtualStick& s, DrawLayer layer, std::vector<DrawCommand>& out) {
    const float opacity = s.drawnOpacity();
    DrawCommand c;
    c.layer = layer;
    c.source = s.object();
    c.kind = DrawCommand::Kind::Circle;
    c.centre = s.centre();
    c.radius = std::max(1.0f, s.screenRadius());
    c.color = {s.color.r, s.color.g, s.color.b, s.color.a * 0.5f * opacity};
    out.push_back(c);
    c.rim = std::max(2.0f, c.radius * 0.06f);
    c.color = {s.color.r, s.color.g, s.color.b, s.color.a * opacity};
    out.push_back(c);
    // The command is reused for the knob, which would otherwise be drawn with the base's rim.
    c.rim = 0;
    c.centre = s.knob();
    c.radius = std::max(1.0f, s.screenRadius() * 0.42f);
    // The cap comes before the opacity, so the knob fades with the rest: a colour alpha of 0.5
    // gives 1.1 when held, cut to 1, and 0.8 at rest, and the opacity then scales either.
    c.color = {s.color.r, s.color.g, s.color.b,
               std::min(1.0f, s.color.a * (s.held() ? 2.2f : 1.6f)) * opacity};
    out.push_back(std::move(c));
  }

  // The highest widget of the unbroken run of widgets above (and at) `w`: a widget that hangs
  // under a world object is drawn where that one's object is.
  static Widget& topWidget(Widget& w) {
    // The climb ends at the first object without a widget, even if there are widgets higher up;
    // labels() shifts the run by the widget returned.
    Widget* top = &w;
    for (GameObject* p = w.gameObject().parentObject(); p; p = p->parentObject()) {
      auto* pw = p->getComponent<Widget>();
      if (!pw) break;
      top = pw;
    }
    return *top;
  }

  std::vector<Widget*> widgets_;
  const InputField* typingInto_ = nullptr;
  std::unordered_map<const std::type_info*, bool> placing_;
  std::unordered_map<const GameObject*, bool> attached_;
};

}  // namespace

DrawList buildDrawList(World& world, const SpriteCatalogue& catalogue) {
  return buildDrawList(world, catalogue, View::of(world));
}

DrawList buildDrawList(World& world, const SpriteCatalogue& catalogue, const View& view) {
  WidgetLayer widgets(world);
  return buildWorldDrawList(world, catalogue, view, &widgets);
}

}  // namespace engine
