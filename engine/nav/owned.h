// Ownership of the objects Recast and Detour allocate: each has its own free function, and a
// unique_ptr calls it.
#pragma once

#include <memory>

namespace engine {

template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};

// Owned<rcHeightfield, rcFreeHeightField> frees the heightfield when it goes.
template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace engine
