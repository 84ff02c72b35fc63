// A fixed piece of processor-bound work for the lab's bench to time beside the matches, through
// the same pool and at the same job counts: it shares nothing between threads, takes no lock
// and allocates once, so whatever it loses at many jobs against one is the machine's (cores
// that share a physical core or a clock), not the lab's. Two sizes of working set: one that
// stays in the first-level cache, and one of about what a match touches (a mebibyte).
#pragma once

#include <cstddef>
#include <cstdint>

namespace balance {

struct ReferenceWork {
  const char* name;
  size_t bytes;    // the working set, allocated and first touched by the thread that runs it
  uint64_t steps;  // the same count every run: the work is fixed, only its time varies
};

// About 160 ms each on a 2.6 GHz core, what a 300-second match costs on a quiet one.
inline constexpr ReferenceWork kReferenceSmall{"16 KiB", 16 * 1024, 68'000'000};
inline constexpr ReferenceWork kReferenceMatchSized{"1 MiB", 1024 * 1024, 48'000'000};

// Runs the work and returns a checksum of it (so that none of it can be left out). `bytes` is
// rounded down to a power of two of 8-byte words, at least one.
uint64_t runReferenceWork(const ReferenceWork& w);

}  // namespace balance
