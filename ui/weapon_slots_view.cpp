/*
 * Copies the human player's weapons into the slot labels and frames each frame, keeping no state
 * of its own. A missing match, player or weapon becomes null and flows through the same loop.
 */
#include "ui/weapon_slots_view.h"

#include <string>

#include "combat/player_controller.h"
#include "weapons/drops_type.h"
#include "weapons/match_port.h"

ENGINE_REGISTER(WeaponSlotsView, engine::Component)

void WeaponSlotsView::update() {
  const MatchPort* match = MatchPort::of(world());
  engine::GameObject* o = match ? match->humanPlayer() : nullptr;
  const PlayerController* player = o ? o->getComponent<PlayerController>() : nullptr;
  const Weapon* held = player ? player->weaponInHand() : nullptr;
  // Runs to the longer list, so each list is checked before it is indexed.
  for (size_t i = 0; i < labels.size() || i < frames.size(); ++i) {
    const Weapon* w =
        player && i < PlayerController::kSlots ? player->slot(static_cast<int>(i)) : nullptr;
    if (i < labels.size())
      if (engine::Text* t = labels[i].get()) {
        // No weapon gives -1, which fails the range check and clears the label.
        const auto k = w ? static_cast<int>(w->weaponType) : -1;
        t->text = k >= 0 && k < engine::EnumNames<DropsType>::count
                      ? engine::EnumNames<DropsType>::names[k]
                      : "";
      }
    // Without the test of w, an empty slot would equal an empty hand and be marked.
    if (i < frames.size())
      if (engine::Image* f = frames[i].get()) f->color = w && w == held ? inHand : carried;
  }
}
