// A queue of tickets by deadline: the earliest first, ties by the order the ticket's owner was
// made in. A ticket names a slot and the arming it was made for; whoever holds the slots tells
// a stale ticket (its wait ended or was stopped) by that and skips it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct Ticket {
  double due = 0;
  uint64_t order = 0;  // unique among live tickets' owners; ties resolve by it
  uint32_t slot = 0;
  uint32_t armed = 0;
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
    return a.order > b.order;
  }
  std::vector<Ticket> heap_;
};

}  // namespace engine
