// The end of the human player's life (results, reward, per-life reset, ad pacing), the kill
// message shown for every death, and the killer's credit and count.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "combat/base_player.h"
#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"
#include "match/gm.h"

int32_t GM::Reward(int32_t kills, int32_t seconds) {
  // Computed in double in this order; the kill part in 64 bits so that no count overflows,
  // and the sum clamped to 32 bits. For the counts a match produces (kills below 120,
  // seconds below 40000) this is exactly 100 per kill plus kills x seconds / 600, rounded down.
  const double a = static_cast<double>(seconds) * 0.1;
  const double b = a * static_cast<double>(kills);
  const double c = b / 60.0;
  const double d = static_cast<double>(static_cast<int64_t>(kills) * 100);
  const double reward = std::trunc(c + d);
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(reward, lo, hi));
}

void GM::RecordKiller(BasePlayer& victim, const engine::GameObject* owner) {
  if (!killerTxt) return;
  std::string name;
  if (owner == &victim.gameObject()) {
    name = kKilledBySelf;
  } else if (owner) {
    // The name the leaderboard lists; the label over the combatant when it has no entry.
    if (BasePlayer* killer = owner->getComponent<BasePlayer>()) {
      if (const Bots* entry = rosterEntryOf(*killer))
        name = entry->name;
      else if (killer->nik)
        name = killer->nik->text;
    }
  }
  killerTxt->text = name.empty() ? std::string{} : kKillerPrefix + name;
}

void GM::Lose() {
  if (engine::GameObject* panel = LosePnl.get()) panel->setActive(true);
  if (fragBonus) fragBonus->text = "手雷奖励: " + std::to_string(currScore);
  if (timeBonus) timeBonus->text = "时间奖励: " + std::to_string(currTime);
  const int32_t reward = Reward(currScore, currTime);
  if (moneyBonus) moneyBonus->text = "金钱奖励: " + std::to_string(reward);
  {
    // The reward and the cleared starting weapon reach the file in one write.
    const engine::Store::Batch batch(world().store());
    addMoney(reward);
    world().store().setInt("currWeapon", 0);
  }
  // Bought rounds and the bought starting weapon belong to the life that just ended.
  startAmmo = 0;
  currScore = 0;
  currTime = 0;
  LoseAdsCounter();
  engine::callBehaviour(world(), "KivAnalytics", "pSetEventStr", std::string("Lose Game"));
}

void GM::LoseAdsCounter() {
  loseAdsCounter = loseAdsCounter == std::numeric_limits<int32_t>::max() ? 0 : loseAdsCounter + 1;
  if (loseAdsCounter % 3 == 0) engine::callBehaviour(world(), "KivAdsShow", "ShowNow");
}

void GM::DisplayKillingInfo(std::string killerNik, std::string victimNik) {
  engine::World& w = world();
  engine::ObjectRef copy = w.instantiate(killingInfo);
  engine::GameObject* message = copy.get();
  if (!message) return;
  // Widgets keep their own on-screen placement; only the parent changes.
  message->setParent(floatStatsContainer, true);
  message->setAsLastSibling();
  if (auto* label = message->getComponent<engine::Text>())
    label->text = killerNik + " 击败 " + victimNik;
}

void GM::countKillByKillersWeapon(const BasePlayer& killer) {
  ++killsCounted;
  if (std::optional<DropsType> kind = killer.currentWeaponKind()) {
    const auto i = static_cast<size_t>(*kind);
    if (i < killsByKillersWeapon.size()) ++killsByKillersWeapon[i];
  }
}

void GM::creditKill(BasePlayer& killer) {
  auto increment = [](int32_t& v) {
    if (v < std::numeric_limits<int32_t>::max()) ++v;
  };
  if (killer.isPlayer) increment(currScore);
  if (Bots* entry = rosterEntryOf(killer)) increment(entry->scores);
}
