// UTF-8 text helpers, over utf8proc (decoding, East Asian width, grapheme breaks, categories):
// the store keeps every text well-formed, input fields and labels cut text, nicknames are
// cleaned and measured. Game code reaches them through engine/api/text.h.
//
// Ill-formed input never stops a helper: each ill-formed sequence reads as one U+FFFD per
// maximal subpart, as Unicode recommends (so "\xE0\xA0" is one, "\xC0\xAF" two).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr char32_t kZeroWidthJoiner = 0x200D;

// The text with every ill-formed sequence replaced by U+FFFD; well-formed text comes back byte
// for byte.
std::string validUtf8(const std::string& s);
// The code points of the text, ill-formed sequences read as U+FFFD.
std::u32string decodeUtf8(std::string_view s);
// UTF-8 of the code points; one that is no Unicode scalar value (a surrogate, or above
// U+10FFFF) is written as U+FFFD.
std::string encodeUtf8(std::u32string_view codePoints);

// The text cut to at most `limit` code points; a limit of 0 or less keeps it whole. Only lead
// bytes count, so a cut never splits a well-formed sequence.
std::string cutToCodePoints(const std::string& s, int limit);
// The longest start of the text made of whole grapheme clusters that holds at most `limit`
// code points (an ill-formed sequence counting as one); a limit of 0 or less keeps it whole.
// So a letter keeps its accents, and an emoji sequence joined by U+200D or a flag stays whole
// or goes whole. The bytes kept are the text's own.
std::string cutToWholeClusters(const std::string& s, int limit);

// The text without its last grapheme cluster (what a backspace takes).
std::string withoutLastCluster(const std::string& s);

// The extended grapheme clusters (what a reader takes for one character) in order.
std::vector<std::u32string> graphemeClusters(std::u32string_view codePoints);

// Columns a code point takes in a line, by its East Asian width: 2 for wide and full-width
// characters (Chinese, Japanese, Korean, most emoji), 0 for combining marks and format
// characters, 1 for the rest.
int codePointColumns(char32_t cp);
// Columns a grapheme cluster takes: those of its widest code point, at least 1; one shown as
// an emoji (with U+FE0F) or a flag (regional indicators) takes 2.
int clusterColumns(std::u32string_view cluster);

// Characters that shape or steer text rather than show as anything: controls (C0, DEL, C1),
// format characters (category Cf: bidirectional marks, embeddings, overrides and isolates,
// zero-width spaces and joiners, the word joiner, the byte-order mark, the soft hyphen, tag
// characters, ...), and the line and paragraph separators.
bool isControlOrFormat(char32_t cp);
// Space separators (category Zs): the space, the no-break space, the ideographic space, ...
bool isSpace(char32_t cp);

}  // namespace engine
