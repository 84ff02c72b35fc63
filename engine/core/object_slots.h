// The slot table of one world: its objects by index, each slot with a generation. Freeing a
// slot moves its generation on, so every handle to what it held reads empty; freed slots are
// reused. Ids also carry the world's own key, so another world's ids never resolve here.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world_table.h"

namespace engine {

class ObjectSlots {
 public:
  ObjectSlots() { slots_.emplace_back(); }  // index 0 is never used
  void setWorld(WorldKey key) { key_ = key; }
  WorldKey world() const { return key_; }

  // The id the next object takes (a free slot, or a new one).
  ObjectId reserve();
  // Puts the object made for a reserved id in its slot.
  void place(ObjectId id, std::unique_ptr<GameObject> object);
  GameObject* resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    if (id.world != key_.index || id.worldGen != key_.gen) return nullptr;
    const Slot& s = slots_[id.index];
    return s.gen == id.gen ? s.object.get() : nullptr;
  }
  // Destroys the slot's object; the slot's handles go empty and it is free again.
  void release(uint32_t index);
  size_t liveCount() const { return liveCount_; }
  // Destroys every object at once (world teardown).
  void clear();

 private:
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t gen = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t liveCount_ = 0;
  WorldKey key_;
};

}  // namespace engine
