// The roster: bot spawning into empty slots, bot names, and the leaderboard.
#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

#include "combat/base_player.h"
#include "engine/api/services.h"
#include "engine/api/world.h"
#include "match/gm.h"
#include "match/nickname.h"

namespace {
bool vacantBotSlot(const Bots& entry) { return !entry.bot && !entry.isPlayer; }
}  // namespace

void GM::spawnBot(size_t index, int32_t range) {
  if (!bot || index >= bts.size()) return;
  engine::World& w = world();
  const int32_t x = w.random().range(-range, range);
  const int32_t z = w.random().range(-range, range);
  engine::ObjectRef copy = w.instantiate(
      bot, {static_cast<float>(x), kSpawnHeight, static_cast<float>(z)}, engine::Quat::identity());
  engine::GameObject* o = copy.get();
  if (!o) return;
  auto* combatant = o->getComponent<BasePlayer>();
  Bots& entry = bts[index];
  entry.bot = engine::Ref<BasePlayer>(combatant);
  if (combatant) combatant->rosterIndex = index;
  if (entry.name.empty()) entry.name = GivePLayerName();
  if (combatant && combatant->nik) combatant->nik->text = entry.name;
}

engine::Routine GM::BotSpawner() {
  for (size_t i = 0; i < bts.size(); ++i)
    if (vacantBotSlot(bts[i])) spawnBot(i, kInitialSpawnRange);
  for (;;) {
    // At most one refill per pass, the first vacant slot in the current (sorted) order.
    auto it = std::find_if(bts.begin(), bts.end(), vacantBotSlot);
    if (it != bts.end()) spawnBot(static_cast<size_t>(it - bts.begin()), kRefillSpawnRange);
    co_await engine::WaitForSeconds{1};
  }
}

std::string GM::GivePLayerName() {
  engine::World& w = world();
  BotsName = w.resources().lines("names");
  // An empty (or missing) list would leave nothing to draw from: the slot gets a fixed name.
  if (BotsName.empty()) return kFallbackBotName;
  const auto n = static_cast<int32_t>(std::min<size_t>(BotsName.size(), INT32_MAX));
  // A line of the resource can be any length: the roster takes what fits a nickname (the label
  // over a combatant and a leaderboard line show no more).
  return cleanNickname(BotsName[static_cast<size_t>(w.random().range(0, n))]);
}

engine::Routine GM::LiderBoard() {
  for (;;) {
    Sortirator(bts);
    ShowLiderBoard();
    co_await engine::WaitForSeconds{1};
  }
}

void GM::Sortirator(std::vector<Bots>& roster) {
  // Highest kills first; an entry passes another only with strictly more kills, so equal
  // scores keep their order. This is the order a fixed-pass exchange sort leaves. Between two
  // passes only a few kills are scored, so the roster is nearly in order: each entry that
  // outscores the one above it is moved up past every entry with fewer kills, which costs a
  // comparison per entry and a move per entry it passes, with no buffer.
  const auto fewerThan = [](int32_t score, const Bots& e) { return e.scores < score; };
  for (auto it = roster.begin(); it != roster.end(); ++it)
    if (it != roster.begin() && std::prev(it)->scores < it->scores)
      std::rotate(std::upper_bound(roster.begin(), it, it->scores, fewerThan), it, std::next(it));
  for (size_t i = 0; i < roster.size(); ++i)
    if (BasePlayer* b = roster[i].bot.get()) b->rosterIndex = i;
}

Bots* GM::rosterEntryOf(BasePlayer& combatant) {
  const size_t hint = combatant.rosterIndex;
  if (hint < bts.size() && bts[hint].bot.get() == &combatant) return &bts[hint];
  // The roster was changed some other way since: look through it once.
  for (size_t i = 0; i < bts.size(); ++i)
    if (bts[i].bot.get() == &combatant) {
      combatant.rosterIndex = i;
      return &bts[i];
    }
  return nullptr;
}

void GM::ShowLiderBoard() {
  if (!liderBoardTxt) return;
  // Written into the label's own text, whose storage the last pass left large enough.
  std::string& text = liderBoardTxt->text;
  text.clear();
  char digits[16];
  const auto decimal = [&](auto v) {
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    text.append(digits, end);
  };
  for (size_t i = 0; i < bts.size(); ++i) {
    decimal(i + 1);
    text += ". ";
    text += bts[i].name;
    text += ' ';
    decimal(bts[i].scores);
    text += '\n';
  }
}
