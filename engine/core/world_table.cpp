#include "engine/core/world_table.h"

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine::world_table {

namespace {
struct Slot {
  // A handle compares its generation first: a slot being reused by another thread still
  // holds the generation that old handles no longer match.
  std::atomic<uint16_t> gen{1};
  std::atomic<World*> world{nullptr};
};

std::array<Slot, kCapacity> gSlots;
std::mutex gAddRemove;  // only adding and removing take it; lookups never do
// Slots are handed out round robin, so a slot's generation comes round again only after
// 65535 reuses of every slot.
size_t gNext = 0;
}  // namespace

WorldKey add(World& world) {
  std::lock_guard lock(gAddRemove);
  for (size_t n = 0; n < gSlots.size(); ++n) {
    size_t i = (gNext + n) % gSlots.size();
    Slot& s = gSlots[i];
    if (s.world.load(std::memory_order_relaxed)) continue;
    s.world.store(&world, std::memory_order_release);
    gNext = i + 1;
    return {static_cast<uint16_t>(i), s.gen.load(std::memory_order_relaxed)};
  }
  throw std::runtime_error("too many worlds alive at once (at most " + std::to_string(kCapacity) +
                           ")");
}

void remove(WorldKey key) {
  std::lock_guard lock(gAddRemove);
  if (key.index >= gSlots.size()) return;
  Slot& s = gSlots[key.index];
  if (s.gen.load(std::memory_order_relaxed) != key.gen) return;
  uint16_t next = static_cast<uint16_t>(key.gen + 1);
  s.gen.store(next == 0 ? 1 : next, std::memory_order_release);
  s.world.store(nullptr, std::memory_order_release);
}

World* find(uint16_t index, uint16_t gen) {
  if (index >= gSlots.size()) return nullptr;
  const Slot& s = gSlots[index];
  if (s.gen.load(std::memory_order_acquire) != gen) return nullptr;
  World* world = s.world.load(std::memory_order_acquire);
  // Removed (and perhaps reused) between the two loads: the old key is no longer live.
  return s.gen.load(std::memory_order_acquire) == gen ? world : nullptr;
}

}  // namespace engine::world_table
