// Pickups scattered around the living human player, limited by the pickup count, which an
// expired pickup lowers.
#include <limits>

#include "combat/base_player.h"
#include "engine/api/math.h"
#include "engine/api/services.h"
#include "engine/api/world.h"
#include "match/gm.h"
#include "ui/floating_text.h"

engine::GameObject* GM::livingPlayer() const {
  engine::GameObject* o = playerTransform.get();
  if (!o || o->isBeingRemoved()) return nullptr;
  const auto* combatant = o->getComponent<BasePlayer>();
  // An object without a BasePlayer still counts as living; only a combatant that reports itself
  // dead is refused.
  return combatant && combatant->isDead() ? nullptr : o;
}

engine::Routine GM::DropsSpawner() {
  for (;;) {
    // Looked up again on each pass, since the player can die or be replaced during the wait.
    engine::GameObject* around = livingPlayer();
    // The count is tested before it is raised, so a pass at 24 still spawns and leaves 25, and the
    // next one waits for a pickup to expire. An empty list is refused because there would be no
    // index to draw.
    if (around && dropsCount <= kMaxCountedDrops && !drops.empty()) {
      engine::World& w = world();
      // A point on a sphere with its height dropped: 0 to 95 units away, mostly near 95.
      const engine::Vec3 p = around->position() + w.random().onUnitSphere() * kDropsDistance;
      const int32_t i = w.random().range(0, static_cast<int32_t>(drops.size()));
      engine::ObjectRef copy = w.instantiate(
          drops[static_cast<size_t>(i)], {p.x, kDropsHeight, p.z}, engine::Quat::euler(90, 0, 0));
      if (engine::GameObject* o = copy.get()) o->setParent(dropsContainer, true);
      ++dropsCount;
    }
    // Outside the test, so that a pass that spawns nothing also yields; otherwise the loop would
    // never hand control back.
    co_await engine::WaitForSeconds{kDropsInterval};
  }
}

void GM::ShowPickupText(const engine::GameObject& taker, const std::string& text) {
  if (!pickupText) return;
  engine::World& w = world();
  engine::ObjectRef copy = w.instantiate(pickupText);
  engine::GameObject* o = copy.get();
  if (!o) return;
  if (auto* label = o->getComponent<engine::TextMesh>()) label->text = text;
  if (auto* floating = o->getComponent<FloatingText>()) {
    floating->follow = taker.ref();
    // Placed at once, so the text starts beside the taker.
    o->setPosition(taker.position() + floating->offset);
  }
}

void GM::pickupExpired() {
  if (dropsCount > std::numeric_limits<int32_t>::min()) --dropsCount;
}
