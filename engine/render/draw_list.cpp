#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/utf8.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/world_renderers.h"

namespace engine {

int minLabelPixels(float density) {
  const float px = kMinLabelDp * (std::isfinite(density) && density > 0 ? density : 0);
  return std::clamp(static_cast<int>(std::lround(std::min(px, 1000.0f))), kMinLabelPixels, 128);
}

int textOutline(int fontSize) {
  return std::clamp(static_cast<int>(std::lround(fontSize / 12.0)), 1, 3);
}

std::string drawnText(const std::string& text) {
  // Quick out: fewer bytes than the limit means fewer code points too.
  if (text.size() <= static_cast<size_t>(kMaxDrawnCodePoints)) return text;
  std::string cut = cutToCodePoints(text, kMaxDrawnCodePoints);
  if (cut.size() == text.size()) return text;
  return cutToCodePoints(cut, kMaxDrawnCodePoints - 1) + "\u2026";
}

int drawnFontSize(float pixels) {
  if (!(pixels >= 1)) return 1;
  return pixels >= kMaxFontPixels ? kMaxFontPixels : static_cast<int>(pixels);
}

namespace {

// Stand-ins for objects without art, in world units and renderer orders.
constexpr float kStandInBodyRadius = 2.0f;
constexpr float kStandInDropSize = 2.0f;
constexpr float kStandInDotRadius = 0.3f;
constexpr int kStandInBodyOrder = 1;
constexpr int kStandInDropOrder = 0;
constexpr int kStandInDotOrder = 5;
// How far a thing grows to reach its least size: past this the view is far out (a spectator's
// zoom) and the things would cover each other.
constexpr float kMaxThingScale = 8;
// A border line is never thinner than this many pixels.
constexpr float kMinBorderPixels = 2;

float len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 unit(Vec2 v) {
  float l = len(v);
  return l > 0 ? Vec2{v.x / l, v.y / l} : Vec2{1, 0};
}
Vec2 perp(Vec2 v) { return {-v.y, v.x}; }

// How a thing (an object the catalogue gives a stand-in by tag, and all below it) is drawn
// larger than the scene has it: screen points move away from its position `origin` by `k`.
struct Boost {
  Vec2 origin{};
  float k = 1;
  bool inThing = false;
  Vec2 apply(Vec2 p) const { return k == 1 ? p : origin + (p - origin) * k; }
};

// The part of the segment a-b inside the rectangle [lo, hi] (Liang-Barsky); false when none.
bool clipSegment(Vec2& a, Vec2& b, Vec2 lo, Vec2 hi) {
  float t0 = 0, t1 = 1;
  const Vec2 d = b - a;
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const Vec2 from = a;
  a = from + d * t0;
  b = from + d * t1;
  return true;
}

struct WorldItem {
  int order;
  size_t index;
  DrawCommand command;
  DrawCommand facing;  // a second command (the facing line of a stand-in), when kind is Line
  bool hasFacing = false;
};

class Builder final : public DrawPlaces {
 public:
  Builder(World& world, const SpriteCatalogue& catalogue, const View& view, DrawListLayer* layer)
      : world_(world),
        catalogue_(catalogue),
        view_(view),
        ppu_(view_.pixelsPerUnit()),
        density_(world.screen().density()),
        layer_(layer) {}

  DrawList build() {
    DrawList list;
    list.view = view_;
    for (const ObjectRef& root : world_.roots())
      if (GameObject* r = root.get()) walk(*r, {});
    std::stable_sort(items_.begin(), items_.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    list.commands.reserve(items_.size() * 2 + labels_.size() +
                          (layer_ ? layer_->expectedCommands() : 0));
    for (WorldItem& item : items_) {
      list.commands.push_back(std::move(item.command));
      if (item.hasFacing) list.commands.push_back(std::move(item.facing));
    }
    if (layer_) layer_->labels(*this, list.commands);
    for (DrawCommand& c : labels_) list.commands.push_back(std::move(c));
    if (layer_) layer_->screen(*this, list.commands);
    return list;
  }

  const View& view() const override { return view_; }
  Vec2 placeOf(const GameObject& o) const override {
    return boostOf(&o).apply(view_.worldToScreen(o.position()));
  }

 private:
  // What the walk does with a component, by its type. A scene has a few dozen component types
  // and a thousand objects: telling them apart once per type spares several casts per
  // component of every object each frame.
  enum class Role { None, Sprite, Mesh, Text, Ring, Border, Body };
  Role role(const Component& c) {
    const std::type_info* type = &typeid(c);
    auto it = roles_.find(type);
    if (it != roles_.end()) return it->second;
    Role r = dynamic_cast<const SpriteRenderer*>(&c) ? Role::Sprite
             : dynamic_cast<const MeshRenderer*>(&c) ? Role::Mesh
             : dynamic_cast<const TextMesh*>(&c)     ? Role::Text
             : dynamic_cast<const RangeRing*>(&c)    ? Role::Ring
             : dynamic_cast<const ArenaBorder*>(&c)  ? Role::Border
             : dynamic_cast<const Rigidbody*>(&c)    ? Role::Body
                                                     : Role::None;
    roles_.emplace(type, r);
    return r;
  }

  // The catalogue's stand-in for a tag; tags repeat across the scene's objects.
  SpriteCatalogue::StandIn standInFor(const std::string& tag) {
    for (const auto& [t, kind] : standIns_)
      if (t == tag) return kind;
    SpriteCatalogue::StandIn kind = catalogue_.standInFor(tag);
    standIns_.emplace_back(tag, kind);
    return kind;
  }

  void walk(GameObject& o, Boost boost) {
    if (!o.activeInHierarchy()) return;
    const SpriteCatalogue::StandIn kind = standInFor(o.tag());
    if (!boost.inThing && kind != SpriteCatalogue::StandIn::None) {
      boost = {view_.worldToScreen(o.position()), thingScale(o), true};
      things_.emplace(&o, boost);
    }
    bool moving = false;
    for (const auto& c : o.components()) {
      Role r = role(*c);
      // A body moves the object whether or not it is enabled, as it did when looked up.
      if (r == Role::Body) moving = true;
      if (r == Role::None || r == Role::Body || !c->enabled()) continue;
      switch (r) {
        case Role::Sprite: {
          auto& sr = static_cast<SpriteRenderer&>(*c);
          if (!sr.sprite.empty()) sprite(o, sr, boost);
          break;
        }
        case Role::Mesh:
          mesh(o, static_cast<MeshRenderer&>(*c));
          break;
        case Role::Text:
          textMesh(o, static_cast<TextMesh&>(*c), boost);
          break;
        case Role::Ring:
          ring(o, static_cast<RangeRing&>(*c), boost);
          break;
        case Role::Border:
          border(o, static_cast<ArenaBorder&>(*c));
          break;
        default:
          break;
      }
    }
    standIn(o, kind, moving, boost);
    for (const ObjectRef& child : o.children())
      if (GameObject* c = child.get()) walk(*c, boost);
  }

  // How much larger a thing is drawn so that each look in it with a least size reaches it.
  float thingScale(const GameObject& o) {
    float k = 1;
    if (!o.activeInHierarchy()) return k;
    for (const auto& c : o.components()) {
      if (role(*c) != Role::Sprite || !c->enabled()) continue;
      const auto& sr = static_cast<const SpriteRenderer&>(*c);
      if (sr.sprite.empty()) continue;
      const SpriteLook& look = catalogue_.look(sr.sprite.name);
      if (!(look.minDp > 0)) continue;
      const Vec3 s = o.lossyScale();
      const float natural =
          std::max(look.size.x * std::fabs(s.x), look.size.y * std::fabs(s.y)) * ppu_;
      if (natural > 0) k = std::max(k, look.minDp * density_ / natural);
    }
    for (const ObjectRef& child : o.children())
      if (const GameObject* c = child.get()) k = std::max(k, thingScale(*c));
    return std::isfinite(k) ? std::min(k, kMaxThingScale) : 1.0f;
  }

  // The boost of the thing an object belongs to (none when it belongs to none).
  Boost boostOf(const GameObject* o) const {
    for (; o; o = o->parentObject())
      if (auto it = things_.find(o); it != things_.end()) return it->second;
    return {};
  }

  bool onScreen(Vec2 centre, float radius) const {
    return centre.x + radius >= 0 && centre.x - radius <= view_.screenWidth &&
           centre.y + radius >= 0 && centre.y - radius <= view_.screenHeight;
  }

  void add(int order, DrawCommand c) {
    items_.push_back({order, items_.size(), std::move(c), {}, false});
  }

  void sprite(GameObject& o, const SpriteRenderer& sr, const Boost& boost) {
    const SpriteLook& look = catalogue_.look(sr.sprite.name);
    Quat q = o.rotation();
    Vec3 s = o.lossyScale();
    Vec2 r = View::onFloor(q * Vec3::right());
    Vec2 u = View::onFloor(q * Vec3::up());
    // An upright image (seen edge-on from above) is laid onto the floor along its forward.
    if (len(u) < 0.5f) u = View::onFloor(q * Vec3::forward());
    if (len(r) < 0.5f) r = {u.y, -u.x};
    r = unit(r);
    u = unit(u);
    bool mirrored = r.x * u.y - r.y * u.x < 0;
    Vec2 up = mirrored ? perp(r) * -1 : perp(r);
    float w = look.size.x * std::fabs(s.x) * ppu_;
    float h = look.size.y * std::fabs(s.y) * ppu_;
    Vec2 p = view_.worldToScreen(o.position());
    Vec2 centre = p + r * ((0.5f - look.pivot.x) * w) + up * ((0.5f - look.pivot.y) * h);
    // A look with a least size outside any thing grows by itself, about its object.
    Boost grow = boost;
    if (!boost.inThing && look.minDp > 0 && std::max(w, h) > 0)
      grow = {p, std::clamp(look.minDp * density_ / std::max(w, h), 1.0f, kMaxThingScale), false};
    centre = grow.apply(centre);
    w *= grow.k;
    h *= grow.k;
    if (!onScreen(centre, 0.5f * std::sqrt(w * w + h * h))) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.source = o.ref();
    c.color = sr.color;
    c.centre = centre;
    c.size = {w, h};
    c.angle = std::atan2(r.y, r.x) * mathf::kRad2Deg;
    c.mirrored = mirrored;
    c.image = sr.sprite.name;
    add(sr.order, std::move(c));
  }

  void mesh(GameObject& o, const MeshRenderer& mr) {
    Vec3 s = o.lossyScale();
    float w = std::fabs(s.x) * ppu_, h = std::fabs(s.z) * ppu_;
    Vec2 centre = view_.worldToScreen(o.position());
    if (!(mr.endless && std::isfinite(w) && std::isfinite(h)) &&
        !onScreen(centre, 0.5f * std::sqrt(w * w + h * h)))
      return;
    Vec2 r = View::onFloor(o.rotation() * Vec3::right());
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.source = o.ref();
    c.color = mr.material.color;
    c.centre = centre;
    c.size = {w, h};
    c.angle = len(r) > 1e-3f ? std::atan2(r.y, r.x) * mathf::kRad2Deg : 0;
    c.image = mr.material.mainTexture.name;
    if (!c.image.empty()) c.tile = catalogue_.look(c.image).tile * ppu_;
    if (mr.endless && c.tile > 0 && std::fabs(c.angle) < 0.01f) endless(c);
    add(mr.order, std::move(c));
  }

  // The floor quad `c` grown to the whole view, its tiles still counted from its own corner.
  void endless(DrawCommand& c) const {
    const Vec2 lo{c.centre.x - c.size.x / 2, c.centre.y - c.size.y / 2};
    const Vec2 hi{c.centre.x + c.size.x / 2, c.centre.y + c.size.y / 2};
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) ||
        !std::isfinite(hi.y))
      return;
    const Vec2 a{std::min(lo.x, 0.0f), std::min(lo.y, 0.0f)};
    const Vec2 b{std::max(hi.x, view_.screenWidth), std::max(hi.y, view_.screenHeight)};
    c.tileOrigin = lo;
    c.centre = (a + b) * 0.5f;
    c.size = b - a;
  }

  // The scene's outline as a band, then a line over it, each edge a quad (an edge along x or
  // y as an unturned one, which fills fastest), cut to the screen.
  void border(GameObject& o, const ArenaBorder& ab) {
    const std::vector<Vec2>& outline = world_.sceneSettings().arena.outline;
    if (outline.size() < 2) return;
    const auto pixels = [&](float units) {
      const float px = units * ppu_;
      return std::isfinite(px) ? std::clamp(px, kMinBorderPixels, 1000.0f) : kMinBorderPixels;
    };
    for (int pass = 0; pass < 2; ++pass) {
      const Color color = pass == 0 ? ab.underColor : ab.color;
      const float width = pixels(pass == 0 ? ab.underWidth : ab.width);
      if (!(color.a > 0)) continue;
      for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        edge(o, view_.worldToScreen({p.x, 0, p.y}), view_.worldToScreen({q.x, 0, q.y}), width,
             color, ab.order);
      }
    }
  }

  void edge(GameObject& o, Vec2 a, Vec2 b, float width, Color color, int order) {
    const float l = len(b - a);
    if (!(l > 0) || !std::isfinite(l)) return;
    const Vec2 u = (b - a) * (1 / l);
    // Each end reaches half the width past its corner, so that corners are closed.
    a = a - u * (width / 2);
    b = b + u * (width / 2);
    const float m = width;
    if (!clipSegment(a, b, {-m, -m}, {view_.screenWidth + m, view_.screenHeight + m})) return;
    const float cut = len(b - a);
    if (!(cut > 0)) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Quad;
    c.source = o.ref();
    c.color = color;
    c.centre = (a + b) * 0.5f;
    if (std::fabs(u.y) < 1e-4f) {
      c.size = {cut, width};
    } else if (std::fabs(u.x) < 1e-4f) {
      c.size = {width, cut};
    } else {
      c.size = {cut, width};
      c.angle = std::atan2(u.y, u.x) * mathf::kRad2Deg;
    }
    add(order, std::move(c));
  }

  void ring(GameObject& o, const RangeRing& rr, const Boost& boost) {
    auto* sc = o.getComponent<SphereCollider>();
    if (!sc) return;
    float radius = sc->worldRadius() * ppu_;
    Vec2 p = boost.apply(view_.worldToScreen(o.position()));
    if (!(radius > 0) || !onScreen(p, radius)) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Circle;
    c.source = o.ref();
    c.color = rr.color;
    c.centre = p;
    c.radius = radius;
    c.rim = std::clamp(rr.rim * ppu_, 1.0f, radius);
    add(rr.order, std::move(c));
  }

  void textMesh(GameObject& o, const TextMesh& tm, const Boost& boost) {
    if (tm.text.empty() || !(tm.characterSize > 0)) return;
    float scale = std::fabs(o.lossyScale().x);
    float px = std::min(tm.characterSize * kTextMeshLineHeight * scale * ppu_, 1000.0f);
    int size = std::clamp(static_cast<int>(std::lround(px)), minLabelPixels(density_), 128);
    Vec2 p = boost.apply(view_.worldToScreen(o.position()));
    // A label raised above its own size grows away from its thing, keeping its near edge.
    if (boost.inThing && static_cast<float>(size) > px) {
      const Vec2 away = p - boost.origin;
      if (len(away) > 1e-3f) p = p + unit(away) * ((static_cast<float>(size) - px) / 2);
    }
    // No glyph is wider than its size: a label reaches half its code points' sizes each way.
    int codePoints = 0;
    for (unsigned char ch : tm.text) codePoints += (ch & 0xC0) != 0x80;
    const float reach =
        static_cast<float>(size) * (std::min(codePoints, kMaxDrawnCodePoints) / 2.0f + 1);
    if (!onScreen(p, std::min(reach, static_cast<float>(size) * 20))) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.layer = DrawLayer::Labels;
    c.source = o.ref();
    c.color = tm.color;
    c.text = drawnText(tm.text);
    c.fontSize = size;
    c.align = TextAlign::Center;
    c.valign = VerticalAlign::Middle;
    float half = static_cast<float>(size) * 20;
    c.box = {p.x - half, p.y - static_cast<float>(size) / 2, 2 * half, static_cast<float>(size)};
    c.centre = p;
    c.outline = textOutline(size);
    labels_.push_back(std::move(c));
  }

  // True when an active object at or below `o` shows a sprite.
  bool hasArt(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const auto& c : o.components())
      if (role(*c) == Role::Sprite && c->enabled() &&
          !static_cast<const SpriteRenderer&>(*c).sprite.empty())
        return true;
    for (const ObjectRef& child : o.children())
      if (GameObject* c = child.get())
        if (hasArt(*c)) return true;
    return false;
  }

  static float footprint(const GameObject& o, float fallback) {
    if (auto* sc = o.getComponent<SphereCollider>()) return sc->worldRadius();
    if (auto* bc = o.getComponent<BoxCollider>()) {
      Vec3 s = o.lossyScale();
      return 0.5f * std::max(std::fabs(bc->size.x * s.x), std::fabs(bc->size.z * s.z));
    }
    return fallback;
  }

  // `kind`: the catalogue's stand-in for its tag; `hasBody`: the object has a rigidbody.
  void standIn(GameObject& o, SpriteCatalogue::StandIn kind, bool hasBody, const Boost& boost) {
    bool body = kind == SpriteCatalogue::StandIn::Body;
    bool drop = kind == SpriteCatalogue::StandIn::Block;
    bool moving = !body && !drop && hasBody;
    if (!(body || drop || moving) || hasArt(o)) return;
    Vec2 p = boost.apply(view_.worldToScreen(o.position()));
    DrawCommand c;
    c.source = o.ref();
    c.color = standInColor(o.name());
    c.centre = p;
    if (drop) {
      float side = std::max(2 * footprint(o, kStandInDropSize / 2), 0.5f) * ppu_;
      if (!onScreen(p, side)) return;
      c.kind = DrawCommand::Kind::Quad;
      c.size = {side, side};
      add(kStandInDropOrder, std::move(c));
      return;
    }
    if (moving) {
      c.kind = DrawCommand::Kind::Circle;
      c.radius =
          std::max(std::max(footprint(o, kStandInDotRadius), kStandInDotRadius) * ppu_, 2.0f);
      c.color = Color{1, 0.95f, 0.6f, 1};
      if (!onScreen(p, c.radius)) return;
      add(kStandInDotOrder, std::move(c));
      return;
    }
    float radius = std::max(footprint(o, kStandInBodyRadius) * ppu_, 3.0f);
    if (!onScreen(p, radius * 1.6f)) return;
    c.kind = DrawCommand::Kind::Circle;
    c.radius = radius;
    WorldItem item{kStandInBodyOrder, items_.size(), std::move(c), {}, true};
    Vec2 f = unit(View::onFloor(o.forward()));
    if (len(View::onFloor(o.forward())) < 1e-3f) f = {0, 1};
    item.facing.kind = DrawCommand::Kind::Line;
    item.facing.source = o.ref();
    item.facing.color = Color{1, 1, 1, 1};
    item.facing.from = p;
    item.facing.to = p + f * (radius * 1.6f);
    item.facing.width = std::max(2.0f, radius * 0.25f);
    items_.push_back(std::move(item));
  }

  World& world_;
  const SpriteCatalogue& catalogue_;
  View view_;
  float ppu_;
  float density_;
  std::vector<WorldItem> items_;
  std::vector<DrawCommand> labels_;
  DrawListLayer* layer_;
  std::unordered_map<const std::type_info*, Role> roles_;
  std::unordered_map<const GameObject*, Boost> things_;
  std::vector<std::pair<std::string, SpriteCatalogue::StandIn>> standIns_;
};

}  // namespace

bool DrawPlaces::onScreen(Vec2 centre, float radius) const {
  const View& v = view();
  return centre.x + radius >= 0 && centre.x - radius <= v.screenWidth && centre.y + radius >= 0 &&
         centre.y - radius <= v.screenHeight;
}

DrawList buildWorldDrawList(World& world, const SpriteCatalogue& catalogue, const View& view,
                            DrawListLayer* layer) {
  return Builder(world, catalogue, view, layer).build();
}

Color standInColor(const std::string& name) {
  // FNV-1a of the name picks a hue; saturation and brightness stay high enough to see.
  uint32_t h = 2166136261u;
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  float hue = static_cast<float>(h % 360) / 60.0f;
  float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = 1, g = x;
      break;
    case 1:
      r = x, g = 1;
      break;
    case 2:
      g = 1, b = x;
      break;
    case 3:
      g = x, b = 1;
      break;
    case 4:
      r = x, b = 1;
      break;
    default:
      r = 1, b = x;
      break;
  }
  auto mix = [](float v) { return 0.25f + 0.7f * v; };
  return {mix(r), mix(g), mix(b), 1};
}

}  // namespace engine
