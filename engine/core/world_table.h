// The table of live worlds: every handle names its world by a slot here and the slot's
// generation, so a handle resolves only in the world it came from and reads empty once that
// world is gone (even when a later world reuses the slot).
//
// Worlds may be created and destroyed on several threads at once (one world per thread).
// Looking a world up never locks; it is safe while other threads add or remove other worlds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class World;

struct WorldKey {
  uint16_t index = 0;
  uint16_t gen = 0;  // 0 is never a live generation
};

namespace world_table {

// At most this many worlds live at once; one more is a std::runtime_error.
constexpr size_t kCapacity = 1024;

WorldKey add(World& world);
// The slot's generation moves on: every handle with the old key reads empty from now on.
void remove(WorldKey key);
// The live world under that key, or null.
World* find(uint16_t index, uint16_t gen);

}  // namespace world_table
}  // namespace engine
