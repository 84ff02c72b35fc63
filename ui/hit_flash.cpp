#include "ui/hit_flash.h"

#include "engine/api/world.h"
#include "ui/screen_edge_flash.h"

ENGINE_REGISTER(HitFlash, engine::Component)

void HitFlash::describe(engine::KindBuilder<HitFlash>& k) {
  k.op("ReceiveDamage", &HitFlash::ReceiveDamage);
}

void HitFlash::awake() {
  sprite_ =
      engine::Ref<engine::SpriteRenderer>(gameObject().getComponent<engine::SpriteRenderer>());
  if (sprite_) normal_ = sprite_->color;
}

void HitFlash::ReceiveDamage(BulletInfo info) {
  if (info.dmg <= 0) return;
  if (screenEdge)
    if (auto* edge = world().findObjectOfType<ScreenEdgeFlash>()) edge->Flash();
  if (!sprite_) return;
  // A hit during a flash starts the flash again; the colour to come back to stays the same.
  stopRoutine("Flash");
  startRoutine("Flash", Flash());
}

engine::Routine HitFlash::Flash() {
  flashing_ = true;
  if (engine::SpriteRenderer* s = sprite_.get()) s->color = tint;
  co_await engine::WaitForSeconds{seconds};
  restore();
}

void HitFlash::restore() {
  if (engine::SpriteRenderer* s = sprite_.get(); s && flashing_) s->color = normal_;
  flashing_ = false;
}

// Deactivation ends the routine; the sprite must not stay tinted.
void HitFlash::onDisable() { restore(); }
