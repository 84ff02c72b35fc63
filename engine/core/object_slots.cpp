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
  }
  return {index, slots_[index].gen, key_.index, key_.gen};
}

void ObjectSlots::place(ObjectId id, std::unique_ptr<GameObject> object) {
  Slot& s = slots_[id.index];
  s.object = std::move(object);
  s.part = kNoPart;
  ++liveCount_;
}

void ObjectSlots::release(uint32_t index) {
  Slot& s = slots_[index];
  if (s.object) --liveCount_;
  s.object.reset();
  s.part = kNoPart;
  ++s.gen;
  free_.push_back(index);
}

void ObjectSlots::clear() {
  for (auto& s : slots_) s.object.reset();
}

}  // namespace engine
