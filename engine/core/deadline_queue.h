// A queue of tickets by deadline: the earliest first, ties by slot (whoever takes them out sorts
// what is due by its own order). A ticket names a slot and a stamp of the arming it was made for;
// whoever holds the slots tells a stale ticket (its wait ended or was stopped, or the slot went
// to another) by that and skips it. Sixteen bytes: a long match queues a few per combatant.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct Ticket {
  double due = 0;
  uint32_t slot = 0;
  uint32_t stamp = 0;  // the slot's arming: never the same twice for one slot
};

class DeadlineQueue {
 public:
  void push(const Ticket& t) {
    heap_.push_back(t);
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
  bool empty() const { return heap_.empty(); }
  size_t size() const { return heap_.size(); }
  const Ticket& top() const { return heap_.front(); }
  Ticket pop() {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Ticket t = heap_.back();
    heap_.pop_back();
    return t;
  }
  // Drops the tickets `stale` says are so (waits stopped long before their deadline would
  // otherwise stay queued until it comes).
  template <class Stale>
  void dropIf(Stale stale) {
    std::erase_if(heap_, stale);
    std::make_heap(heap_.begin(), heap_.end(), later);
  }
  void clear() { heap_.clear(); }

 private:
  // The heap's comparison: true when `a` comes after `b`.
  static bool later(const Ticket& a, const Ticket& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.slot > b.slot;
  }
  std::vector<Ticket> heap_;
};

}  // namespace engine
