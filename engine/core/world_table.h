// The table of live worlds: every handle names its world by a slot here and the slot's
// generation, so a handle resolves only in the world it came from and reads empty once that
// world is gone (even when a later world reuses the slot).
//
// Worlds may be created and destroyed on several threads at once (one world per thread).
// Looking a world up never locks; it is safe while other threads add or remove other worlds.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

class World;
class GameObject;

struct WorldKey {
  uint16_t index = 0;
  uint16_t gen = 0;  // 0 is never a live generation
};

// One slot of a world's table of objects (ObjectSlots): its object, or the waiting part of a
// copy it stands for (part, when object is null); the generation moves on when it is freed.
struct ObjectSlot {
  static constexpr uint32_t kNoPart = UINT32_MAX;
  GameObject* object = nullptr;
  uint32_t gen = 1;
  uint32_t part = kNoPart;
};

// Where a world's object slots are and how many there are, for handles resolving inline.
struct ObjectSlotSpan {
  const ObjectSlot* slots = nullptr;
  size_t count = 0;
};

namespace world_table {

// At most this many worlds live at once; one more is a std::runtime_error.
constexpr size_t kCapacity = 1024;

WorldKey add(World& world);
// The slot's generation moves on: every handle with the old key reads empty from now on.
void remove(WorldKey key);
// The object slots of the world under `key`, kept where the world's own table of objects keeps
// them up to date (its slots move as the table grows).
void setObjects(WorldKey key, const ObjectSlotSpan* objects);

namespace detail {
struct Slot {
  // A lookup compares the generation first: a slot being reused by another thread still
  // holds the generation that old handles no longer match.
  std::atomic<uint16_t> gen{1};
  std::atomic<World*> world{nullptr};
  std::atomic<const ObjectSlotSpan*> objects{nullptr};
};
inline std::array<Slot, kCapacity> slots;
}  // namespace detail

// The live world under that key, or null. Every handle resolves through here: kept inline.
inline World* find(uint16_t index, uint16_t gen) {
  if (index >= detail::slots.size()) return nullptr;
  const detail::Slot& s = detail::slots[index];
  if (s.gen.load(std::memory_order_acquire) != gen) return nullptr;
  World* world = s.world.load(std::memory_order_acquire);
  // Removed (and perhaps reused) between the two loads: the old key is no longer live.
  return s.gen.load(std::memory_order_acquire) == gen ? world : nullptr;
}

// The object slot `index` of the live world under that key while its generation is `gen`, or
// null. The world's slot generation is checked around the read, as in find.
inline const ObjectSlot* liveObjectSlot(uint16_t world, uint16_t worldGen, uint32_t index,
                                        uint32_t gen) {
  if (world >= detail::slots.size()) return nullptr;
  const detail::Slot& s = detail::slots[world];
  if (s.gen.load(std::memory_order_acquire) != worldGen) return nullptr;
  const ObjectSlotSpan* objects = s.objects.load(std::memory_order_acquire);
  if (!objects || s.gen.load(std::memory_order_acquire) != worldGen) return nullptr;
  if (index >= objects->count) return nullptr;
  const ObjectSlot& o = objects->slots[index];
  return o.gen == gen ? &o : nullptr;
}

// The world in a slot known to be live, for an object asking for its own world (a world's
// objects go before it leaves the table): no checks.
inline World& liveWorld(uint16_t index) {
  return *detail::slots[index].world.load(std::memory_order_relaxed);
}

}  // namespace world_table
}  // namespace engine
