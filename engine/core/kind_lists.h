// The world's components by kind, each list in creation order, for finding by kind. A removal
// leaves a hole in its own kind's list only; a list is closed up once half of it is holes, so
// neither a removal nor a frame walks the components of other kinds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class ComponentKind;

class KindLists {
 public:
  void add(Component& c);
  void remove(Component& c);
  void clear() { lists_.clear(); }
  // Every component whose kind is `kind` or derives from it, in creation order.
  std::vector<Component*> ofKind(const ComponentKind& kind) const;
  // The first in creation order of those for which `accept` holds.
  template <class Accept>
  Component* first(const ComponentKind& kind, Accept accept) const;

 private:
  struct List {
    std::vector<Component*> items;  // null where one was removed
    size_t holes = 0;
  };
  static uint64_t serialOf(const Component& c);
  static bool isA(const ComponentKind& k, const ComponentKind& base);
  std::unordered_map<const ComponentKind*, List> lists_;
  uint64_t nextSerial_ = 1;
};

template <class Accept>
Component* KindLists::first(const ComponentKind& kind, Accept accept) const {
  Component* best = nullptr;
  for (const auto& [k, list] : lists_) {
    if (!isA(*k, kind)) continue;
    for (Component* c : list.items)
      if (c && accept(c)) {
        if (!best || serialOf(*c) < serialOf(*best)) best = c;
        break;
      }
  }
  return best;
}

}  // namespace engine
