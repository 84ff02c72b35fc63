// The simulator takes only a plain decimal seed within 64 bits; every other spelling is refused
// instead of running another seed than the one asked for.
#include "app/sim/seed.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct SeedCase {
  const char* text;
  std::optional<uint64_t> seed;
};

TEST(SimSeed, OnlyPlainDecimalsInRange) {
  const SeedCase cases[] = {
      {"0", 0},
      {"1", 1},
      {"007", 7},
      {"18446744073709551615", UINT64_MAX},
      {"9223372036854775808", 9223372036854775808ull},  // above the signed range, still a seed
      {"18446744073709551616", std::nullopt},           // 2^64
      {"99999999999999999999999", std::nullopt},
      {"1e3", std::nullopt},
      {"1.9", std::nullopt},
      {"0x10", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"", std::nullopt},
  };
  for (const SeedCase& c : cases) EXPECT_EQ(parseSeed(c.text), c.seed) << '"' << c.text << '"';
}

}  // namespace
