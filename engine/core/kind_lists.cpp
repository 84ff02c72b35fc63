/*
 * Keeps components in one list per exact kind and stores each one's slot in the component, so a
 * removal normally needs no search. Adding appends and only notes when a serial breaks the order;
 * sorting waits until a lookup calls order. Whatever moves items must be followed by renumber, or
 * remove would look in the wrong slot.
 */
#include "engine/core/kind_lists.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

uint64_t KindLists::serialOf(const Component& c) { return c.serial_; }

bool KindLists::isA(const ComponentKind& k, const ComponentKind& base) { return k.isA(base); }

void KindLists::add(Component& c) { add(c, nextSerial_++); }

void KindLists::add(Component& c, uint64_t serial) {
  List& list = lists_[&c.kind()];
  c.serial_ = serial;
  c.kindIndex_ = static_cast<uint32_t>(list.items.size());
  list.items.push_back(&c);
  // If 5 and 6 were reserved and 7 was added since, adding 5 now marks the list for sorting.
  if (serial < list.last) list.ordered = false;
  list.last = std::max(list.last, serial);
}

uint64_t KindLists::reserve(uint64_t count) {
  const uint64_t first = nextSerial_;
  nextSerial_ += count;
  return first;
}

void KindLists::closeUp(List& list) {
  std::erase(list.items, nullptr);
  list.holes = 0;
}

void KindLists::renumber(List& list) {
  for (size_t i = 0; i < list.items.size(); ++i)
    list.items[i]->kindIndex_ = static_cast<uint32_t>(i);
}

bool KindLists::bySerial(const Component* a, const Component* b) { return a->serial_ < b->serial_; }

void KindLists::order(List& list) {
  if (list.ordered) return;
  // Holes go first, because bySerial reads through both pointers.
  closeUp(list);
  std::sort(list.items.begin(), list.items.end(), bySerial);
  renumber(list);
  list.ordered = true;
}

void KindLists::remove(Component& c) {
  auto holds = [&](const List& l) {
    return c.kindIndex_ < l.items.size() && l.items[c.kindIndex_] == &c;
  };
  auto it = lists_.find(&c.kind());
  // A component whose kind() answers otherwise than when it was added (a stand-in) is looked
  // for in every list at its place.
  if (it == lists_.end() || !holds(it->second))
    it = std::find_if(lists_.begin(), lists_.end(),
                      [&](const auto& kv) { return holds(kv.second); });
  if (it == lists_.end()) return;
  List& list = it->second;
  list.items[c.kindIndex_] = nullptr;
  // In a list of four the first removal leaves a hole (2 < 4) and the second closes the list up (4
  // < 4 fails).
  if (++list.holes * 2 < list.items.size()) return;
  closeUp(list);
  renumber(list);
}

std::vector<Component*> KindLists::ofKind(const ComponentKind& kind) const {
  std::vector<Component*> out;
  size_t lists = 0;
  for (auto& [k, list] : lists_) {
    if (!k->isA(kind)) continue;
    ++lists;
    // Sorting is allowed in a const method because lists_ is mutable. An ordered list returns at
    // once and may keep holes, hence the null check below.
    order(list);
    for (Component* c : list.items)
      if (c) out.push_back(c);
  }
  // Several kinds (a base and those derived from it) merge back into creation order.
  if (lists > 1) std::sort(out.begin(), out.end(), bySerial);
  return out;
}

}  // namespace engine
