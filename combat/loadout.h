// What both kinds of combatant do with the `weapons` and `face` fields each declares (one weapon
// object per entry, and the sprite that shows a face sticker): take an entry's weapon in hand,
// reach an entry's weapon, and wear one of the match's face stickers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/api/render.h"
#include "engine/api/world.h"
#include "weapons/weapon.h"

namespace loadout {

// The weapon of entry `i`; null for an index off the list, an empty entry or an object without
// a Weapon.
Weapon* weaponAt(const std::vector<engine::ObjectRef>& weapons, size_t i);
// When entry `i` holds an object: puts its weapon in `hand` (empty when it has none), then
// activates it. Otherwise `hand` stays as it was.
void takeInHand(const std::vector<engine::ObjectRef>& weapons, size_t i, engine::Ref<Weapon>& hand);
// Shows sticker `i` of `faces`; nothing without a face or for an index off the list.
void wearSticker(const engine::Ref<engine::SpriteRenderer>& face,
                 const std::vector<engine::Sprite>& faces, int64_t i);

}  // namespace loadout
