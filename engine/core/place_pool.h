// Room for many things of one size, laid out together in blocks rather than in a heap block
// each: a thing takes the place a removed one left (the latest left first), or a place of the
// newest block. Blocks grow by doubling up to a largest count and stay for the pool's life. It
// holds memory only: its users construct and destroy what they put in it. Free places are
// chained through their own first bytes, so the pool costs nothing per place beyond the place.
// In the sanitizer build a free place is poisoned (its link too, opened only to be read), so
// that a stale pointer to what was there is still reported.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ARENA_POISON(p, n) ((void)(p), (void)(n))
#define ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

class PlacePool {
 public:
  // Places of `place` bytes (a multiple of the alignment of a pointer, and at least one),
  // aligned as new aligns; blocks of `firstBlock` places, doubling up to `largestBlock`.
  PlacePool(size_t place, size_t firstBlock, size_t largestBlock)
      : place_(std::max(round(place), sizeof(void*))), next_(firstBlock), largest_(largestBlock) {}
  PlacePool(const PlacePool&) = delete;
  PlacePool& operator=(const PlacePool&) = delete;
  ~PlacePool() {
    for (const Block& b : blocks_) ARENA_UNPOISON(b.bytes.get(), b.places * place_);
  }

  size_t place() const { return place_; }

  void* take() {
    if (!free_) grow();
    void* p = free_;
    ARENA_UNPOISON(p, sizeof(void*));
    free_ = *static_cast<void**>(p);
    ARENA_UNPOISON(p, place_);
    return p;
  }
  // Room no longer used (what was there is destroyed already).
  void give(void* room) {
    *static_cast<void**>(room) = free_;
    free_ = room;
    ARENA_POISON(room, place_);
  }

 private:
  struct Block {
    std::unique_ptr<std::byte[]> bytes;
    size_t places;
  };
  static size_t round(size_t n) { return (n + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*); }

  void grow() {
    const size_t n = next_;
    next_ = std::min(largest_, 2 * next_);
    blocks_.push_back({std::make_unique<std::byte[]>(n * place_), n});
    std::byte* block = blocks_.back().bytes.get();
    // Taken from the front of the block first.
    for (size_t i = n; i-- > 0;) give(block + i * place_);
  }

  size_t place_;
  size_t next_;
  size_t largest_;
  void* free_ = nullptr;  // the first free place; each holds the next
  std::vector<Block> blocks_;
};

}  // namespace engine

#undef ARENA_POISON
#undef ARENA_UNPOISON
