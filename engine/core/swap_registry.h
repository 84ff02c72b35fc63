// A list of registered items with constant-time add and remove, for the systems' registries
// (colliders, bodies, agents). Each item keeps its own position in a size_t member, SIZE_MAX
// while it is not registered; removing moves the last item into the gap, so the order is that
// of registration only until the first removal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T, size_t T::*Slot>
class SwapRegistry {
 public:
  static constexpr size_t kNotRegistered = SIZE_MAX;

  // False when the item is null or already registered.
  bool add(T* item) {
    if (!item || item->*Slot != kNotRegistered) return false;
    item->*Slot = items_.size();
    items_.push_back(item);
    return true;
  }
  // False when the item is null or not registered here.
  bool remove(T* item) {
    if (!contains(item)) return false;
    T* last = items_.back();
    items_[item->*Slot] = last;
    last->*Slot = item->*Slot;
    items_.pop_back();
    item->*Slot = kNotRegistered;
    return true;
  }
  bool contains(const T* item) const {
    if (!item) return false;
    const size_t slot = item->*Slot;
    return slot < items_.size() && items_[slot] == item;
  }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T* operator[](size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
