#include "engine/core/world_table.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace engine::world_table {

namespace {
using detail::Slot;
auto& gSlots = detail::slots;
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
  s.objects.store(nullptr, std::memory_order_release);
}

void setObjects(WorldKey key, const ObjectSlotSpan* objects) {
  if (key.index >= gSlots.size()) return;
  Slot& s = gSlots[key.index];
  if (s.gen.load(std::memory_order_relaxed) == key.gen)
    s.objects.store(objects, std::memory_order_release);
}

}  // namespace engine::world_table
