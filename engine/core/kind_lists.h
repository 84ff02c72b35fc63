// The world's components by kind, each list in creation order, for finding by kind. A removal
// leaves a hole in its own kind's list only; a list is closed up once half of it is holes, so
// neither a removal nor a frame walks the components of other kinds.
//
// Creation order is a serial number. A copy reserves the numbers of the parts it leaves waiting
// (World::instantiate), so that they take their places in the lists, once made, as though they
// had been made with the copy; a list that was added to out of order is put back in order when
// next asked.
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
  // A component new in the world, numbered next.
  void add(Component& c);
  // A component numbered `serial`, from an earlier reserve.
  void add(Component& c, uint64_t serial);
  // Numbers for `count` components to be made later; returns the first.
  uint64_t reserve(uint64_t count);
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
    uint64_t last = 0;    // the highest serial added
    bool ordered = true;  // items are in serial order
  };
  static uint64_t serialOf(const Component& c);
  static bool isA(const ComponentKind& k, const ComponentKind& base);
  // Closes the list up and sorts it by serial when something came in out of order.
  static void order(List& list);
  static void closeUp(List& list);
  // Each item's place in the list, after the list changed shape.
  static void renumber(List& list);
  // Creation order.
  static bool bySerial(const Component* a, const Component* b);
  mutable std::unordered_map<const ComponentKind*, List> lists_;
  uint64_t nextSerial_ = 1;
};

template <class Accept>
Component* KindLists::first(const ComponentKind& kind, Accept accept) const {
  Component* best = nullptr;
  for (auto& [k, list] : lists_) {
    if (!isA(*k, kind)) continue;
    order(list);
    for (Component* c : list.items)
      if (c && accept(c)) {
        if (!best || serialOf(*c) < serialOf(*best)) best = c;
        break;
      }
  }
  return best;
}

}  // namespace engine
