#include "app/balance/reference_work.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace balance {

uint64_t runReferenceWork(const ReferenceWork& w) {
  const size_t words = std::bit_floor(std::max<size_t>(w.bytes / sizeof(uint64_t), 1));
  std::vector<uint64_t> set(words);
  for (size_t i = 0; i < words; ++i) set[i] = i * 0x9E3779B97F4A7C15ull;
  const size_t mask = words - 1;
  uint64_t x = 0x2545F4914F6CDD1Dull;
  double acc = 0;
  for (uint64_t s = 0; s < w.steps; ++s) {
    // A random word of the set, read and written back, and some floating-point work on it: a
    // match's mix of integer, memory and floating-point work, roughly.
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    uint64_t& word = set[x & mask];
    word = word * 6364136223846793005ull + x;
    acc = acc * 0.999 + static_cast<double>(word >> 11) * 1e-12;
  }
  return x ^ static_cast<uint64_t>(acc);
}

}  // namespace balance
