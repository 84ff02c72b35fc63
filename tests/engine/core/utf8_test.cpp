// The UTF-8 helpers: ill-formed input is replaced one maximal subpart at a time, well-formed
// input is kept byte for byte, and cuts count code points.
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace {

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8, ValidKeepsGoodTextAndReplacesEachMaximalSubpart) {
  struct Case {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"ascii", "abc", "abc"},
      {"chinese and cyrillic", "玩家 Жук", "玩家 Жук"},
      {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"lone continuation", "a\x80z", "a" + kBad + "z"},
      {"cut two-byte at the end", "a\xC3", "a" + kBad},
      {"cut three-byte: one replacement",
       "\xE7\x8E"
       "z",
       kBad + "z"},
      {"overlong two-byte", "\xC0\xAF", kBad + kBad},
      {"overlong three-byte", "\xE0\x80\xAF", kBad + kBad + kBad},
      {"surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
      {"invalid lead", "\xFF", kBad},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::validUtf8(c.in), c.out) << c.name;
}

TEST(Utf8, CutCountsCodePoints) {
  struct Case {
    std::string in;
    int limit;
    std::string out;
  } cases[] = {
      {"abcdef", 3, "abc"}, {"玩家玩家", 3, "玩家玩"}, {"Жук", 2, "Жу"}, {"ab", 5, "ab"},
      {"abc", 0, "abc"},    {"abc", -1, "abc"},        {"", 2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::cutToCodePoints(c.in, c.limit), c.out) << c.in;
}

}  // namespace
