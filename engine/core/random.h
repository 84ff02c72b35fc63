// The one shared random generator. Seedable, so a seeded headless match replays exactly.
// Integer ranges include the lower bound and exclude the upper; float ranges include both.
#pragma once

#include <cstdint>
#include <string>

#include "../math/vec.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
  void setSeed(uint64_t seed);
  // Uniform in [lo, hi); returns lo when hi <= lo.
  int32_t range(int32_t lo, int32_t hi);
  // Uniform in [lo, hi].
  float range(float lo, float hi);
  float value();  // [0, 1]
  // A uniformly distributed point on the surface of the unit sphere.
  Vec3 onUnitSphere();
  // A random identifier in the 8-4-4-4-12 lowercase hexadecimal form.
  std::string guid();
  uint64_t next();

 private:
  uint64_t s_[4];
};

}  // namespace engine
