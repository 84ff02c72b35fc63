#include "app/sim/simulator.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "combat/base_player.h"
#include "engine/core/world.h"
#include "engine/services/audio.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "match/gm.h"
#include "weapons/drops_type.h"

namespace {
class Fnv1a {
 public:
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
  }
  void i64(int64_t v) { bytes(&v, sizeof v); }
  void text(const std::string& s) {
    i64(static_cast<int64_t>(s.size()));
    bytes(s.data(), s.size());
  }
  // Rounded, so the hash names the state rather than the last bits of its arithmetic.
  void coord(float v) { i64(static_cast<int64_t>(std::llround(static_cast<double>(v) * 100.0))); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

double wallNow() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}
}  // namespace

Simulator::Simulator(SimOptions options) : options_(std::move(options)) {
  if (options_.frameStep <= 0) options_.frameStep = 0.02;
}

Simulator::~Simulator() = default;

void Simulator::load() {
  world_ = options_.contentDir.empty() ? std::make_unique<engine::World>()
                                       : std::make_unique<engine::World>(options_.contentDir);
  world_->random().setSeed(options_.seed);
  world_->loadSceneNow(options_.scene);
  resizeRoster();
  highestLevel_ = 0;
  wallSeconds_ = 0;
  frame();  // start handlers run: the match manager fills the roster
}

void Simulator::resizeRoster() {
  if (options_.roster <= 0) return;
  GM* gm = GM::Find(*world_);
  if (!gm) return;
  const auto n = static_cast<size_t>(options_.roster);
  std::vector<Bots> roster = gm->bts;
  roster.resize(n);
  // One slot stays the human player's (vacant: no player comes in the simulator).
  const bool hasPlayer =
      std::any_of(roster.begin(), roster.end(), [](const Bots& b) { return b.isPlayer; });
  if (!hasPlayer) roster.back().isPlayer = true;
  gm->bts = std::move(roster);
}

void Simulator::frame() {
  const double t0 = wallNow();
  world_->step(options_.frameStep);
  wallSeconds_ += wallNow() - t0;
  noteLevels();
  // The log and the sound record are bounded by the engine; clearing them keeps a long match
  // from carrying a few megabytes of history it never reads.
  if (world_->time().frameCount % 1024 == 0) {
    world_->log().clear();
    world_->audio().clearPlayed();
  }
}

void Simulator::noteLevels() {
  GM* gm = GM::Find(*world_);
  if (!gm) return;
  for (const Bots& entry : gm->bts)
    if (BasePlayer* b = entry.bot.get()) highestLevel_ = std::max(highestLevel_, b->level);
}

void Simulator::advance(double seconds) {
  const double end = world_->time().time + seconds - 1e-9;
  while (world_->time().time < end) frame();
}

SimResult Simulator::run() {
  load();
  advance(options_.seconds - world_->time().time);
  return result();
}

SimResult Simulator::result() const {
  SimResult r;
  r.simulatedSeconds = world_->time().time;
  r.wallSeconds = wallSeconds_;
  r.highestLevel = highestLevel_;
  r.stateHash = stateHash();
  r.objectCount = world_->objectCount();
  if (GM* gm = GM::Find(*world_)) {
    if (gm->liderBoardTxt) r.leaderboard = gm->liderBoardTxt->text;
    for (const Bots& entry : gm->bts) r.kills += entry.scores;
    r.killsByWeapon = gm->killsByWeapon;
  }
  return r;
}

uint64_t Simulator::stateHash() const {
  Fnv1a h;
  h.i64(static_cast<int64_t>(std::llround(world_->time().time * 1000.0)));
  GM* gm = GM::Find(*world_);
  if (!gm) return h.value();
  h.i64(gm->dropsCount);
  for (const Bots& entry : gm->bts) {
    h.text(entry.name);
    h.i64(entry.scores);
    h.i64(entry.isPlayer);
    BasePlayer* b = entry.bot.get();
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

std::string formatResult(const SimResult& r) {
  std::string out = r.leaderboard;
  char line[128];
  std::snprintf(line, sizeof line, "kills per minute: %.1f\n", r.killsPerMinute());
  out += line;
  for (int k = 0; k < engine::EnumNames<DropsType>::count; ++k) {
    if (static_cast<DropsType>(k) == DropsType::health) continue;
    std::snprintf(line, sizeof line, "kills by %s: %" PRId64 "\n",
                  engine::EnumNames<DropsType>::names[k], r.killsByWeapon[static_cast<size_t>(k)]);
    out += line;
  }
  std::snprintf(line, sizeof line, "highest level: %d\n", r.highestLevel);
  out += line;
  std::snprintf(line, sizeof line, "real time ratio: %.0f\n", r.realTimeRatio());
  out += line;
  std::snprintf(line, sizeof line, "state hash: %016" PRIx64 "\n", r.stateHash);
  out += line;
  return out;
}
