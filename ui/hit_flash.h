// Shows a hit on the victim: the sprite on this object (a combatant's face) flashes to a tint for
// a moment whenever damage reaches it, and with `screenEdge` (the human player's) the screen's
// edge flashes too (the scene's ScreenEdgeFlash, when it has one). It listens to the same
// ReceiveDamage message the combatant gets, so it needs no link to the combatant.
#pragma once

#include "engine/api/math.h"
#include "engine/api/render.h"
#include "engine/api/world.h"
#include "weapons/bullet_info.h"

class HitFlash : public engine::Component {
  ENGINE_KIND(HitFlash)
 public:
  engine::Color tint{1, 0.25f, 0.25f, 1};
  float seconds = 0.12f;  // game time the tint stays
  bool screenEdge = false;

  template <class A>
  void fields(A& a) {
    a("tint", tint);
    a("seconds", seconds);
    a("screenEdge", screenEdge);
  }
  static void describe(engine::KindBuilder<HitFlash>& k);

  void awake() override;
  void onDisable() override;
  void ReceiveDamage(BulletInfo info);
  bool flashing() const { return flashing_; }

 private:
  engine::Routine Flash();
  void restore();

  engine::Ref<engine::SpriteRenderer> sprite_;
  engine::Color normal_ = engine::Color::white();
  bool flashing_ = false;
};
