// The readers behind the programs' option values: decimal only, finite, within the bounds (the
// low one open when asked), and nothing read as something else.
#include "app/options/option_values.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

TEST(OptionValues, NumbersAreFiniteDecimalsWithinTheBounds) {
  struct Case {
    const char* text;
    std::optional<double> read;  // in [0, 100], 0 itself refused
  } cases[] = {
      {"2.5", 2.5},
      {"100", 100},
      {"1e-3", 0.001},
      {"0", std::nullopt},
      {"-1", std::nullopt},
      {"100.5", std::nullopt},
      {"2s", std::nullopt},
      {"", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(app::readNumber(c.text, 0, 100, true), c.read);
  }
  EXPECT_EQ(app::readNumber("0", 0, 100), 0.0) << "a closed low bound is taken";
}

TEST(OptionValues, WholeNumbersAreDecimalDigitsWithinTheBounds) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  struct Case {
    const char* text;
    std::optional<long long> read;  // in [-10, 10]
  } cases[] = {
      {"7", 7},
      {"-10", -10},
      {"010", 10},  // decimal, not octal
      {"0x10", std::nullopt},
      {"11", std::nullopt},
      {"2.5", std::nullopt},
      {"1e1", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(app::readInteger(c.text, -10, 10), c.read);
  }
  EXPECT_EQ(app::readInteger("9223372036854775807", 0, kMax), kMax);
  EXPECT_EQ(app::readInteger("9223372036854775808", 0, kMax), std::nullopt) << "out of range";
}

}  // namespace
