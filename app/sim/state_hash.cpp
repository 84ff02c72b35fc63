/*
 * Folds the match state into one 64-bit number, so that two runs can be compared by a single line.
 * stateHash feeds game time, the pickup count and then each roster entry to the FNV-1a hasher,
 * which carries its state from call to call. The order and width of the fields are therefore part
 * of the result: changing either changes the hashes.
 */
#include "app/sim/state_hash.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "combat/base_player.h"
#include "engine/core/world.h"
#include "match/gm.h"

namespace {
class Fnv1a {
 public:
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
  }
  void i64(int64_t v) { bytes(&v, sizeof v); }
  void text(const std::string& s) {
    // The length goes first so that neighbouring fields cannot run together: "ab" then "c" hashes
    // differently from "a" then "bc".
    i64(static_cast<int64_t>(s.size()));
    bytes(s.data(), s.size());
  }
  // Rounded, so the hash names the state rather than the last bits of its arithmetic.
  void coord(float v) { i64(static_cast<int64_t>(std::llround(static_cast<double>(v) * 100.0))); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t stateHash(const engine::World& world) {
  Fnv1a h;
  // Whole milliseconds: 60.02 s goes in as 60020.
  h.i64(static_cast<int64_t>(std::llround(world.time().time * 1000.0)));
  GM* gm = GM::Inst(world);
  if (!gm) return h.value();
  h.i64(gm->dropsCount);
  for (const Bots& entry : gm->bts) {
    h.text(entry.name);
    h.i64(entry.scores);
    h.i64(entry.isPlayer);
    BasePlayer* b = entry.bot.get();
    // Hashed before the skip, so an entry without a combatant still leaves its mark.
    h.i64(b != nullptr);
    if (!b) continue;
    const engine::Vec3 p = b->gameObject().position();
    h.coord(p.x);
    h.coord(p.y);
    h.coord(p.z);
    h.i64(b->level);
    h.i64(b->exp);
    h.i64(b->HP());
  }
  return h.value();
}

std::string formatStateHash(uint64_t hash) {
  char line[40];
  std::snprintf(line, sizeof line, "state hash: %016" PRIx64, hash);
  return line;
}
