// Lists for walks whose handlers may change what is walked. SmallList keeps its first N items
// in place and only a longer list on the heap: for the short lists a call copies aside before
// handlers run that may change the original (an object's children, an owner's routines, the
// objects an activation wakes). ListLevel stacks the levels of a walk on one shared list.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

template <class T, size_t N>
class SmallList {
 public:
  SmallList() = default;
  explicit SmallList(const std::vector<T>& from) {
    for (const T& v : from) push_back(v);
  }
  void push_back(const T& v) {
    if (size_ < N) {
      few_[size_++] = v;
      return;
    }
    if (size_ == N) many_.assign(few_.begin(), few_.end());
    many_.push_back(v);
    ++size_;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T* begin() const { return size_ <= N ? few_.data() : many_.data(); }
  const T* end() const { return begin() + size_; }

 private:
  std::array<T, N> few_{};
  std::vector<T> many_;
  size_t size_ = 0;
};

// One level of a recursive walk on a list the walks share: what the level adds goes above the
// entries of the levels outside it (handlers may start another walk), and the list is cut back
// to where the level found it when the level ends, a throw included.
template <class List>
class ListLevel {
 public:
  explicit ListLevel(List& list) : list_(list), first_(list.size()) {}
  ~ListLevel() { list_.resize(first_); }
  ListLevel(const ListLevel&) = delete;
  ListLevel& operator=(const ListLevel&) = delete;
  size_t first() const { return first_; }

 private:
  List& list_;
  size_t first_;
};

}  // namespace engine
