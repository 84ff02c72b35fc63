// The heap a bench reads before and after the work it measures.
#pragma once

#include <malloc.h>

#include <cstddef>

// What malloc hands out: from its arenas (uordblks) and, for blocks at or over its mmap
// threshold (large tables and lists), in mappings of their own (hblkhd), which uordblks leaves
// out.
inline size_t heapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}
