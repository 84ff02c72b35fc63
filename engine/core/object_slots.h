// The slot table of one world: its objects by index, each slot with a generation. Freeing a
// slot moves its generation on, so every handle to what it held reads empty; freed slots are
// reused. Ids also carry the world's own key, so another world's ids never resolve here.
//
// A slot may also stand for a part of a copy that waits to be made (World::instantiate): it
// then holds no object yet but the number of that part in the world's table of waiting parts.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "game_object.h"
#include "handle.h"
#include "object_storage.h"
#include "world_table.h"

namespace engine {

class ObjectSlots {
 public:
  static constexpr uint32_t kNoPart = ObjectSlot::kNoPart;

  ObjectSlots() {
    slots_.emplace_back();  // index 0 is never used
    publish();
  }
  ~ObjectSlots() { clear(); }
  ObjectSlots(const ObjectSlots&) = delete;
  ObjectSlots& operator=(const ObjectSlots&) = delete;
  // Handles of that world read the slots through its entry in the table of worlds.
  void setWorld(WorldKey key) {
    key_ = key;
    world_table::setObjects(key, &span_);
  }
  WorldKey world() const { return key_; }

  // The id the next object takes (a free slot, or a new one).
  ObjectId reserve();
  // Makes the object of a reserved (or waiting) id in the table's own storage.
  template <class... Args>
  GameObject& make(ObjectId id, Args&&... args);
  // The object of the id; null when it is gone, another world's, or still waiting.
  GameObject* resolve(ObjectId id) const {
    const Slot* s = find(id);
    return s ? s->object : nullptr;
  }
  // The waiting part a reserved id stands for until it is made.
  void wait(ObjectId id, uint32_t part) { slots_[id.index].part = part; }
  // The waiting part the id stands for, or kNoPart.
  uint32_t waitingPart(ObjectId id) const {
    const Slot* s = find(id);
    return s && !s->object ? s->part : kNoPart;
  }
  // Destroys the slot's object (or forgets its waiting part); the slot's handles go empty and
  // it is free again.
  void release(uint32_t index);
  size_t liveCount() const { return liveCount_; }
  // Destroys every object at once (world teardown).
  void clear();

 private:
  using Slot = ObjectSlot;  // its object in storage_
  void publish() { span_ = {slots_.data(), slots_.size()}; }
  const Slot* find(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    if (id.world != key_.index || id.worldGen != key_.gen) return nullptr;
    const Slot& s = slots_[id.index];
    return s.gen == id.gen ? &s : nullptr;
  }

  ObjectStorage storage_;
  std::vector<Slot> slots_;
  ObjectSlotSpan span_;  // where slots_ is, for handles
  std::vector<uint32_t> free_;
  size_t liveCount_ = 0;
  WorldKey key_;
};

template <class... Args>
GameObject& ObjectSlots::make(ObjectId id, Args&&... args) {
  void* room = storage_.take();
  GameObject* o;
  try {
    o = new (room) GameObject(std::forward<Args>(args)...);
  } catch (...) {
    storage_.give(room);
    throw;
  }
  Slot& s = slots_[id.index];
  s.object = o;
  s.part = kNoPart;
  ++liveCount_;
  return *o;
}

}  // namespace engine
