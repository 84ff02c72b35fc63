// The human player's combatant, created only by the respawn control.
#include <algorithm>
#include <string>

#include "combat/player_controller.h"
#include "engine/api/render.h"
#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "match/gm.h"
#include "match/nickname.h"

void GM::Respawner() {
  engine::World& w = world();
  if (!w.findObjectOfType<PlayerController>()) {
    auto entry = std::find_if(bts.begin(), bts.end(), [](const Bots& b) { return b.isPlayer; });
    if (entry != bts.end() && player) {
      const int32_t x = w.random().range(-kPlayerSpawnRange, kPlayerSpawnRange);
      const int32_t z = w.random().range(-kPlayerSpawnRange, kPlayerSpawnRange);
      engine::ObjectRef copy =
          w.instantiate(player, {static_cast<float>(x), kSpawnHeight, static_cast<float>(z)},
                        engine::Quat::identity());
      if (engine::GameObject* o = copy.get()) {
        auto* combatant = o->getComponent<BasePlayer>();
        entry->bot = engine::Ref<BasePlayer>(combatant);
        playerTransform = copy;
        if (entry->name.empty()) {
          // A stored empty nickname is a name too: only a missing key gives the default.
          engine::Store& store = w.store();
          entry->name =
              store.hasKey("name") ? cleanNickname(store.getString("name")) : kDefaultPlayerName;
        }
        if (combatant && combatant->nik) combatant->nik->text = entry->name;
      }
    }
  }
  for (const engine::ObjectRef& locker : lockersMass)
    if (engine::GameObject* o = locker.get()) o->setActive(false);
  for (const auto& label : ammoCountTxt)
    if (engine::Text* t = label.get()) t->text.assign(1, '0');
  // A stored index outside the list (a damaged settings file) leaves the background as it is.
  const int32_t bg = w.store().getInt("bg");
  if (engine::MeshRenderer* renderer = fon.get())
    if (bg >= 0 && static_cast<size_t>(bg) < backGrounds.size())
      renderer->material.mainTexture = backGrounds[static_cast<size_t>(bg)];
}
