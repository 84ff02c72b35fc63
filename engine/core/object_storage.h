// Room for one world's objects, laid out together in blocks rather than in a heap block each:
// an object takes the place a removed one left, or a place of the newest block. Blocks grow
// from 32 to 1024 places and stay for the world's life. It holds memory only: the slot table
// constructs and destroys the objects in it. In the sanitizer build a free place is poisoned,
// so that a stale pointer to a removed object is still reported.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "game_object.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ARENA_POISON(p, n) ((void)(p), (void)(n))
#define ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

class ObjectStorage {
 public:
  ObjectStorage() = default;
  ObjectStorage(const ObjectStorage&) = delete;
  ObjectStorage& operator=(const ObjectStorage&) = delete;
  ~ObjectStorage() {
    for (size_t i = 0; i < blocks_.size(); ++i)
      ARENA_UNPOISON(blocks_[i].get(), sizes_[i] * kPlace);
  }

  // Room for one object.
  void* take() {
    if (free_.empty()) grow();
    void* p = free_.back();
    free_.pop_back();
    ARENA_UNPOISON(p, kPlace);
    return p;
  }
  // Room an object no longer uses (destroyed already).
  void give(void* room) {
    ARENA_POISON(room, kPlace);
    free_.push_back(room);
  }

 private:
  struct alignas(GameObject) Place {
    unsigned char bytes[sizeof(GameObject)];
  };
  static constexpr size_t kPlace = sizeof(Place);

  void grow() {
    const size_t n = sizes_.empty() ? 32 : std::min<size_t>(1024, 2 * sizes_.back());
    blocks_.push_back(std::make_unique<Place[]>(n));
    sizes_.push_back(n);
    Place* block = blocks_.back().get();
    // Taken from the front of the block first.
    for (size_t i = n; i-- > 0;) give(&block[i]);
  }

  std::vector<std::unique_ptr<Place[]>> blocks_;
  std::vector<size_t> sizes_;
  std::vector<void*> free_;
};

}  // namespace engine

#undef ARENA_POISON
#undef ARENA_UNPOISON
