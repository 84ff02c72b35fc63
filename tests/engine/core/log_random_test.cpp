/*
 * Pins the bounds, repeatability and form of random results, and which log lines are kept while
 * the game log is off. Fixed seeds make the statistical checks repeat exactly.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"

using namespace engine;

TEST(Random, IntegerRangeExcludesTheTopFloatRangeIncludesBothEnds) {
  Random r(7);
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    int32_t v = r.range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // Each of -2, -1, 0, 1 and 2 must turn up, so a range that misses its lower end fails too.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.range(4, 4), 4);
  // A reversed range gives its first argument, as the empty one above does.
  EXPECT_EQ(r.range(5, 1), 5);
  // Extreme bounds do not overflow.
  int32_t wide = r.range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
  for (int i = 0; i < 1000; ++i) {
    float f = r.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint64_t x = a.next();
    EXPECT_EQ(x, b.next());
    differs |= x != c.next();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, UnitSphereAndIdentifier) {
  Random r(1);
  Vec3 sum{};
  for (int i = 0; i < 4000; ++i) {
    Vec3 p = r.onUnitSphere();
    ASSERT_NEAR(length(p), 1.0f, 1e-5);
    sum += p;
  }
  // Evenly spread directions cancel out, so their mean is short; a bias would lengthen it.
  EXPECT_LT(length(sum) / 4000, 0.05f);  // no favoured direction
  std::string id = r.guid();
  ASSERT_EQ(id.size(), 36u);
  for (size_t i = 0; i < id.size(); ++i) {
    // Dashes split the 36 characters into groups of 8, 4, 4, 4 and 12 hex digits.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    EXPECT_TRUE(dash ? id[i] == '-' : std::isxdigit(id[i]) && !std::isupper(id[i])) << id;
  }
  EXPECT_NE(id, r.guid());
}

TEST(Log, OffSwitchDropsLines) {
  Log log;
  log.write("one");
  log.setEnabled(false);
  log.write("two");
  log.setEnabled(true);
  log.write("three");
  // "two" is lost for good, not held back until logging resumes.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"one", "three"}));
}

TEST(Log, ErrorReportsStayOnWhenTheGameLogIsOff) {
  Log log;
  std::vector<std::string> sink;
  log.setErrorSink([&](const std::string& line) { sink.push_back(line); });
  log.setEnabled(false);
  log.write("game line");
  log.error("settings file damaged");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"settings file damaged"}));
  // The sink hears just what errors() keeps, so the game line reaches neither.
  EXPECT_EQ(sink, log.errors());
}
