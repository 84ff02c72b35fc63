// The components one per-frame handler is called on, in the order they were enabled. A
// component leaves a hole, closed up at the end of the frame, so the loop over the list may go
// on while handlers enable and disable others.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

template <uint32_t Component::*Index>
class LoopList {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;
  void add(Component& c) {
    c.*Index = static_cast<uint32_t>(items_.size());
    items_.push_back(&c);
  }
  void remove(Component& c) {
    const uint32_t i = c.*Index;
    if (i < items_.size() && items_[i] == &c) {
      items_[i] = nullptr;
      dirty_ = true;
    }
    c.*Index = kNone;
  }
  void compact() {
    if (!dirty_) return;
    std::erase(items_, nullptr);
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->*Index = static_cast<uint32_t>(i);
    dirty_ = false;
  }
  void clear() { items_.clear(); }
  size_t size() const { return items_.size(); }
  Component* operator[](size_t i) const { return items_[i]; }

 private:
  std::vector<Component*> items_;
  bool dirty_ = false;
};

}  // namespace engine
