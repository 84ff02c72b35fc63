/*
 * Index-checked access to a combatant's weapon objects and the match's face stickers; an index off
 * the list or an empty reference yields null or changes nothing.
 */
#include "combat/loadout.h"

namespace loadout {

namespace {
engine::GameObject* entry(const std::vector<engine::ObjectRef>& weapons, size_t i) {
  return i < weapons.size() ? weapons[i].get() : nullptr;
}
}  // namespace

Weapon* weaponAt(const std::vector<engine::ObjectRef>& weapons, size_t i) {
  engine::GameObject* o = entry(weapons, i);
  return o ? o->getComponent<Weapon>() : nullptr;
}

void takeInHand(const std::vector<engine::ObjectRef>& weapons, size_t i,
                engine::Ref<Weapon>& hand) {
  engine::GameObject* o = entry(weapons, i);
  if (!o) return;
  hand = engine::Ref<Weapon>(o->getComponent<Weapon>());
  o->setActive(true);
}

void wearSticker(const engine::Ref<engine::SpriteRenderer>& face,
                 const std::vector<engine::Sprite>& faces, int64_t i) {
  // With 8 stickers, 0 to 7 pass, while 8 or -1 leaves the sprite as it was.
  if (face && i >= 0 && static_cast<uint64_t>(i) < faces.size())
    face->sprite = faces[static_cast<size_t>(i)];
}

}  // namespace loadout
