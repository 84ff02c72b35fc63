#include "app/balance/heap_settings.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace balance {

void keepThreadHeaps() {
#if defined(__GLIBC__)
  // Settings of malloc's own in GLIBC_TUNABLES are the user's: they stand as given (and
  // "glibc.malloc.perturb=0", which changes nothing, leaves glibc's defaults, for comparison).
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (tunables && std::strstr(tunables, "glibc.malloc.")) return;
  mallopt(M_TOP_PAD, 16 << 20);         // a heap grows 16 MiB at a time (address space only)
  mallopt(M_TRIM_THRESHOLD, 1 << 30);   // and is not given back between matches
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the two above fix it at 128 KiB otherwise
#endif
}

}  // namespace balance
