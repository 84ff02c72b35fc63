// Room for one world's objects, laid out together in blocks rather than in a heap block each
// (a PlacePool of blocks of 32 to 256 objects). It holds memory only: the slot table
// constructs and destroys the objects in it.
#pragma once

#include "game_object.h"
#include "place_pool.h"

namespace engine {

class ObjectStorage {
 public:
  // Room for one object.
  void* take() { return pool_.take(); }
  // Room an object no longer uses (destroyed already).
  void give(void* room) { pool_.give(room); }

 private:
  static_assert(alignof(GameObject) <= alignof(std::max_align_t));
  PlacePool pool_{sizeof(GameObject), 32, 256};
};

}  // namespace engine
