#include "ui/stick_layout.h"

#include "engine/api/services.h"
#include "ui/player_settings.h"

ENGINE_REGISTER(StickLayout, engine::Component)

StickLayout::Placement StickLayout::record(const engine::Widget& w) {
  Placement p{w.anchorMin, w.anchorMax, w.pivot, w.position, w.size};
  if (const auto* s = dynamic_cast<const engine::VirtualStick*>(&w)) {
    p.radius = s->radius;
    p.opacity = s->opacity;
  }
  return p;
}

// Mirrored about the parent's vertical centre line: the anchors and the pivot turn over and the
// offset changes sign, which puts the rectangle where its mirror image was.
void StickLayout::place(engine::Widget& w, const Placement& p, bool mirrored) {
  w.anchorMin = p.anchorMin;
  w.anchorMax = p.anchorMax;
  w.pivot = p.pivot;
  w.position = p.position;
  if (!mirrored) return;
  w.anchorMin.x = 1 - p.anchorMax.x;
  w.anchorMax.x = 1 - p.anchorMin.x;
  w.pivot.x = 1 - p.pivot.x;
  w.position.x = -p.position.x;
}

void StickLayout::awake() {
  stickRecord_.clear();
  mirroredRecord_.clear();
  for (const auto& s : sticks) stickRecord_.push_back(s ? record(*s) : Placement{});
  for (const auto& w : alsoMirrored) mirroredRecord_.push_back(w ? record(*w) : Placement{});
  applied_ = Look{};
}

void StickLayout::update() {
  const player_settings::Values v = player_settings::values(world().store());
  const Look look{v.leftHanded, v.stickScale, v.stickOpacity};
  if (look != applied_) apply(look);
}

void StickLayout::apply(const Look& look) {
  for (size_t i = 0; i < sticks.size() && i < stickRecord_.size(); ++i) {
    engine::VirtualStick* s = sticks[i].get();
    if (!s) continue;
    const Placement& p = stickRecord_[i];
    place(*s, p, look.mirrored);
    // Grown from its anchor: the offset grows too, so a bigger stick keeps its knob, thrown to
    // the edge, as far inside the screen as the scene's design does.
    s->position = s->position * look.scale;
    s->size = p.size * look.scale;
    s->radius = p.radius * look.scale;
    s->opacity = p.opacity * look.opacity;
  }
  for (size_t i = 0; i < alsoMirrored.size() && i < mirroredRecord_.size(); ++i)
    if (engine::Widget* w = alsoMirrored[i].get()) place(*w, mirroredRecord_[i], look.mirrored);
  applied_ = look;
}
