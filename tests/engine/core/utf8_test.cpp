// The UTF-8 helpers: ill-formed input is replaced one maximal subpart at a time, well-formed
// input is kept byte for byte, cuts count code points (or fall between grapheme clusters), and
// clusters have widths and characters categories.
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

namespace {

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8, ValidKeepsGoodTextAndReplacesEachMaximalSubpart) {
  // A maximal subpart is the longest run that could still begin a valid sequence. E7 8E could, so
  // two bytes give one mark; C0 can never lead, and 80 can't follow E0, so there each byte gets
  // its own mark.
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
      {"lead past U+10FFFF's", "\xF5\x80", kBad + kBad},
      {"cut four-byte after three: one replacement",
       "\xF0\x9F\x98"
       "z",
       kBad + "z"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::validUtf8(c.in), c.out) << c.name;
}

TEST(Utf8, CutCountsCodePoints) {
  struct Case {
    std::string in;
    // The limit counts code points, not bytes: 3 keeps nine bytes of the Chinese text. Zero or a
    // negative limit means no cut at all.
    int limit;
    std::string out;
  } cases[] = {
      {"abcdef", 3, "abc"}, {"玩家玩家", 3, "玩家玩"}, {"Жук", 2, "Жу"}, {"ab", 5, "ab"},
      {"abc", 0, "abc"},    {"abc", -1, "abc"},        {"", 2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::cutToCodePoints(c.in, c.limit), c.out) << c.in;
}

TEST(Utf8, DecodingReadsEachMaximalSubpartAsOneReplacementAndEncodingWritesScalarsOnly) {
  // E7 8E breaks off at C0 and becomes one mark, then C0 and AF become one each, which makes three
  // before the intact emoji.
  EXPECT_EQ(engine::decodeUtf8("a\xE7\x8E\xC0\xAF\xF0\x9F\x98\x80"),
            (std::u32string{U'a', 0xFFFD, 0xFFFD, 0xFFFD, 0x1F600}));
  // A surrogate and a value past U+10FFFF have no UTF-8 form, so each is written as U+FFFD.
  EXPECT_EQ(engine::encodeUtf8(std::u32string{U'я', 0xD800, 0x110000, U'影'}),
            "я" + kBad + kBad + "影");
}

// 👨‍👩‍👧: man, joiner, woman, joiner, girl; 🇩🇪: two regional indicators.
const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
const std::string kFlag = "\U0001F1E9\U0001F1EA";

TEST(Utf8, ClusterCutsKeepAccentsEmojiSequencesAndFlagsWhole) {
  // The limit still counts code points, but the cut falls back to the nearest cluster boundary
  // within it. "a" plus the family is six code points: limit 6 keeps everything, while 5 would
  // split the family and leaves only "a". Two flags are four code points, so limit 3 keeps one
  // flag. Ill-formed bytes come through unchanged here, not replaced as validUtf8 does.
  struct Case {
    const char* name;
    std::string in;
    int limit;
    std::string out;
  } cases[] = {
      {"letters", "abcdef", 3, "abc"},
      {"an accent stays with its letter", "ae\u0301", 2, "a"},
      {"a letter with its accent fits", "ae\u0301z", 3, "ae\u0301"},
      {"a joined family goes whole", "a" + kFamily, 5, "a"},
      {"a joined family stays whole", "a" + kFamily + "z", 6, "a" + kFamily},
      {"a flag goes whole", kFlag + kFlag, 3, kFlag},
      {"ill-formed bytes are kept, one code point each", "\xFF\xFEz", 2, "\xFF\xFE"},
      {"no limit", kFamily, 0, kFamily},
      {"within the limit", "Жук", 16, "Жук"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::cutToWholeClusters(c.in, c.limit), c.out) << c.name;
  // A backspace's cut: the last cluster goes whole.
  EXPECT_EQ(engine::withoutLastCluster("a" + kFamily), "a");
  EXPECT_EQ(engine::withoutLastCluster("ae\u0301"), "a");
  // A stray byte is a cluster of its own, so it goes without taking the letter before it.
  EXPECT_EQ(engine::withoutLastCluster("a\xFF"), "a");
  EXPECT_EQ(engine::withoutLastCluster(""), "");
}

TEST(Utf8, ClustersAndTheirColumns) {
  struct Case {
    const char* name;
    std::string text;
    size_t clusters;
    // Width belongs to the whole cluster and is not a sum over its code points: the family has
    // five of them but takes 2 columns. An accent with no letter before it still forms a cluster,
    // one column wide.
    int columns;
  } cases[] = {
      {"cyrillic", "Нагибатор_Вася", 14, 14},
      {"chinese", "玩家", 2, 4},
      {"full-width latin", "\uFF37", 1, 2},
      {"letter and accent", "e\u0301", 1, 1},
      {"a lone accent", "\u0301", 1, 1},
      {"emoji", "\U0001F600", 1, 2},
      {"emoji and skin tone", "\U0001F44D\U0001F3FD", 1, 2},
      {"heart shown as an emoji", "\u2764\uFE0F", 1, 2},
      {"joined family", kFamily, 1, 2},
      {"flag", kFlag, 1, 2},
      {"ideographic space", "\u3000", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::u32string> clusters =
        engine::graphemeClusters(engine::decodeUtf8(c.text));
    EXPECT_EQ(clusters.size(), c.clusters);
    int columns = 0;
    for (const std::u32string& cluster : clusters) columns += engine::clusterColumns(cluster);
    EXPECT_EQ(columns, c.columns);
  }
  // Empty text gives no clusters, not one empty cluster.
  EXPECT_TRUE(engine::graphemeClusters(U"").empty());
}

TEST(Utf8, ControlsAndFormatCharactersAreToldApartFromWhatShows) {
  // The line and paragraph separators U+2028 and U+2029 count here too, although Unicode puts them
  // in categories of their own.
  for (char32_t cp :
       {0x00,   0x1F,   0x7F,   0x85,   0x9F,   0xAD,   0x061C, 0x200B, 0x200C, 0x200D, 0x200E,
        0x200F, 0x202A, 0x202E, 0x2028, 0x2029, 0x2060, 0x2066, 0x2069, 0xFEFF, 0xE0041})
    EXPECT_TRUE(engine::isControlOrFormat(cp)) << std::hex << static_cast<uint32_t>(cp);
  // Combining accents and the variation selector U+FE0F are marks, not format characters, so they
  // are told apart from the joiner U+200D above. A value beyond the Unicode range also answers
  // false.
  for (char32_t cp : {U'a', U' ', U'я', U'影', char32_t{0x0301}, char32_t{0xFE0F}, char32_t{0x3000},
                      char32_t{0x1F600}, char32_t{0xFFFD}, char32_t{0x110000}})
    EXPECT_FALSE(engine::isControlOrFormat(cp)) << std::hex << static_cast<uint32_t>(cp);
  // The no-break spaces U+00A0 and U+2007 count as spaces just like the ordinary one.
  for (char32_t cp : {U' ', char32_t{0xA0}, char32_t{0x2007}, char32_t{0x3000}})
    EXPECT_TRUE(engine::isSpace(cp)) << std::hex << static_cast<uint32_t>(cp);
  EXPECT_FALSE(engine::isSpace(U'_'));
}

}  // namespace
