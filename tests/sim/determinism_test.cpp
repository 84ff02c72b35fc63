#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "app/sim/simulator.h"

namespace {
// The hash of the reference match below. It changes whenever the game's rules, its content
// (templates, tuning, the Game scene, the names) or the engine's arithmetic change: when such
// a change is meant, run this test, check the match still looks right (scripts/sim), and put
// the new value here in the same commit.
constexpr uint64_t kReferenceHash = 0x819e0bff01004c75ull;

SimOptions referenceMatch() {
  SimOptions o;
  o.seconds = 60;
  o.seed = 1;
  o.frameStep = 0.02;
  return o;
}

std::string hex(uint64_t v) {
  char s[20];
  std::snprintf(s, sizeof s, "%016" PRIx64, v);
  return s;
}
}  // namespace

TEST(Determinism, ASeededBotMatchHashesTheSameOnEveryRunAndMatchesTheReference) {
  Simulator first(referenceMatch());
  const SimResult a = first.run();
  Simulator second(referenceMatch());
  const SimResult b = second.run();
  EXPECT_EQ(hex(a.stateHash), hex(b.stateHash));
  EXPECT_EQ(a.leaderboard, b.leaderboard);
  EXPECT_EQ(hex(a.stateHash), hex(kReferenceHash)) << "the reference match changed";
  // It is a match worth hashing: people died.
  EXPECT_GT(a.kills, 0);
}
