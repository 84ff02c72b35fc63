/*
 * Computes a stick's value from the pointer that holds it, or else from keys and the controller,
 * and feeds it to two named axes. The stick joins the input router when enabled and leaves it when
 * disabled. In between, the router calls grab and letGo as pointers come and go, then sample,
 * which picks the source, stores the value and feeds it.
 */
#include "engine/ui/virtual_stick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"
#include "engine/render/view.h"
#include "engine/ui/input_router.h"

namespace engine {

ENGINE_REGISTER(VirtualStick, Widget)

namespace {

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Cut to length 1 and each part to -1..1 (float rounding could leave 1.0000001).
Vec2 cutToUnit(Vec2 v) {
  float l = length(v);
  if (l > 1) v = v * (1 / l);
  return {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
}

bool anyHeld(const Input& in, const std::vector<std::string>& keys) {
  for (const std::string& k : keys)
    if (in.held(k)) return true;
  return false;
}

}  // namespace

Vec2 VirtualStick::centre() const {
  Rect r = screenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

float VirtualStick::drawnOpacity() const {
  return std::isnan(opacity) ? 0.0f : std::clamp(opacity, 0.0f, 1.0f);
}

void VirtualStick::grab(int pointer, bool aimFromObject) {
  pointer_ = pointer;
  aimFromObject_ = aimFromObject;
}

void VirtualStick::letGo() {
  pointer_ = kNoPointer;
  aimFromObject_ = false;
}

Vec2 VirtualStick::fromPointer(Vec2 at) const {
  const float pixels = screenRadius();
  // A radius under one pixel counts as 1, so a zero, negative or NaN radius cannot spoil the
  // division.
  float r = pixels > 1 ? pixels : 1;
  return cutToUnit((at - centre()) * (1 / r));
}

Vec2 VirtualStick::fromAimedObject(Vec2 at) {
  const ComponentKind* kind =
      aimFromKind.empty() ? nullptr : Registry::instance().find(aimFromKind);
  // A kind that is named but not registered gives 0, rather than aiming from any object with the
  // tag.
  if (!aimFromKind.empty() && !kind) return {};
  for (const ObjectRef& ref : world().findAllWithTag(aimFromTag)) {
    GameObject* o = ref.get();
    if (kind && !o->getComponent(*kind)) continue;
    Vec2 d = at - View::of(world()).worldToScreen(o->position());
    float l = length(d);
    // Right on the object the direction is the last one seen.
    if (l >= 1) lastAim_ = d * (1 / l);
    return cutToUnit(lastAim_);
  }
  return {};
}

Vec2 VirtualStick::fromKeysAndController(const Input& in) const {
  Vec2 keys{(anyHeld(in, keysRight) ? 1.0f : 0.0f) - (anyHeld(in, keysLeft) ? 1.0f : 0.0f),
            (anyHeld(in, keysUp) ? 1.0f : 0.0f) - (anyHeld(in, keysDown) ? 1.0f : 0.0f)};
  Vec2 pad{};
  if (controllerStick >= 0) {
    Vec2 raw = in.controllerStick(controllerStick);
    float l = length(raw);
    float dz = std::clamp(deadZone, 0.0f, 0.99f);
    // Stretches what lies past the dead zone: with 0.2, a push of 0.6 becomes (0.6 - 0.2) / 0.8 =
    // 0.5. Dividing by l leaves just the direction of raw, and l is above 0 here because dz is
    // never negative.
    if (l > dz) pad = cutToUnit(raw * (std::min(1.0f, (l - dz) / (1 - dz)) / l));
  }
  return length(pad) > length(keys) ? pad : keys;
}

void VirtualStick::sample(const Input& in) {
  Vec2 v{};
  Vec2 at{};
  // When pointerAt fails, the stick stays held but takes its value from keys and controller.
  if (held() && in.pointerAt(pointer_, &at))
    v = aimFromObject_ ? fromAimedObject(at) : fromPointer(at);
  else
    v = fromKeysAndController(in);
  value_ = v;
  feed(v);
}

std::string VirtualStick::source() const {
  ObjectId id = gameObject().ref().id();
  return "VirtualStick#" + std::to_string(id.index) + "." + std::to_string(id.gen);
}

void VirtualStick::feed(Vec2 v) {
  Input& in = world().input();
  const std::string s = source();
  // After a rename the old axis is fed 0 under the same source name, so that this stick's last
  // value does not stay on it.
  if (fedHorizontal_ != horizontalAxis) in.feedAxis(s, fedHorizontal_, 0);
  if (fedVertical_ != verticalAxis) in.feedAxis(s, fedVertical_, 0);
  fedHorizontal_ = horizontalAxis;
  fedVertical_ = verticalAxis;
  in.feedAxis(s, horizontalAxis, v.x);
  in.feedAxis(s, verticalAxis, v.y);
}

void VirtualStick::onEnable() { WorldInternals::system<InputRouter>(world()).add(this); }

void VirtualStick::onDisable() {
  letGo();
  value_ = {};
  // The router samples only enabled sticks, so the axes have to be set to 0 here.
  feed({});
  WorldInternals::system<InputRouter>(world()).remove(this);
}

}  // namespace engine
