/*
 * Hands out slot indices and takes them back, last freed first.
 */
#include "engine/core/object_slots.h"

namespace engine {

ObjectId ObjectSlots::reserve() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    // Growing may move the array, so the span that handles read is renewed.
    publish();
  }
  return {index, slots_[index].gen, key_.index, key_.gen};
}

void ObjectSlots::release(uint32_t index) {
  Slot& s = slots_[index];
  if (GameObject* o = s.object) {
    // Emptied before the destructor runs, so code it calls already resolves this id to null.
    s.object = nullptr;
    o->~GameObject();
    storage_.give(o);
    --liveCount_;
  }
  s.part = kNoPart;
  ++s.gen;
  free_.push_back(index);
}

void ObjectSlots::clear() {
  for (auto& s : slots_)
    if (GameObject* o = s.object) {
      s.object = nullptr;
      o->~GameObject();
      storage_.give(o);
    }
}

}  // namespace engine
