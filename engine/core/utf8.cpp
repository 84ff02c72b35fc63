/*
 * Decodes, repairs, cuts and measures UTF-8 text on top of utf8proc. Byte strings are walked
 * through decodeAt, which answers U+FFFD for an ill-formed sequence and tells how many bytes to
 * skip; cutToCodePoints alone works on the raw bytes. Functions that look for grapheme clusters
 * pass adjacent code points to breaksBetween, with a state that starts at 0.
 */
#include "engine/core/utf8.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// `length` is at least 1 even for ill-formed input, so the loops that add it to their position
// advance at each round.
struct Decoded {
  char32_t codePoint;
  size_t length;
  bool wellFormed;
};

// Bytes of the ill-formed sequence at s[i] that become one U+FFFD: the longest start of it
// that could still begin a well-formed sequence, at least its first byte. A start of k bytes
// can when it decodes completed by the smallest continuation bytes (only a lead byte's second
// byte has a narrower range, and it is among the k).
size_t maximalSubpart(std::string_view s, size_t i) {
  const auto expected = static_cast<size_t>(utf8proc_utf8class[static_cast<uint8_t>(s[i])]);
  size_t length = 1;
  // For E2 82 41 the lead byte expects 3 bytes; the probe E2 82 80 decodes, so E2 82 becomes one
  // U+FFFD and 41 stays. For E0 80 the probe E0 80 80 is overlong, so only E0 is taken. Bytes that
  // cannot lead have class 0 and skip the loop.
  for (size_t k = 2; k < expected && i + k <= s.size(); ++k) {
    utf8proc_uint8_t probe[4] = {0x80, 0x80, 0x80, 0x80};
    std::memcpy(probe, s.data() + i, k);
    utf8proc_int32_t cp = 0;
    if (utf8proc_iterate(probe, static_cast<utf8proc_ssize_t>(expected), &cp) !=
        static_cast<utf8proc_ssize_t>(expected))
      break;
    length = k;
  }
  return length;
}

Decoded decodeAt(std::string_view s, size_t i) {
  utf8proc_int32_t cp = 0;
  const utf8proc_ssize_t n =
      utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data()) + i,
                       static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
  if (n > 0) return {static_cast<char32_t>(cp), static_cast<size_t>(n), true};
  return {kReplacementCharacter, maximalSubpart(s, i), false};
}

// Code points past Unicode's range (never decoded, but callers may pass any) read as U+FFFD.
utf8proc_int32_t scalar(char32_t cp) {
  return static_cast<utf8proc_int32_t>(cp > 0x10FFFF ? kReplacementCharacter : cp);
}

// `state` carries what one pair cannot show: of four regional indicators in a row, only the second
// and third are parted. Callers must therefore pass each adjacent pair in order, from the start of
// the text.
bool breaksBetween(char32_t before, char32_t after, utf8proc_int32_t& state) {
  return utf8proc_grapheme_break_stateful(scalar(before), scalar(after), &state);
}

}  // namespace

std::string validUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const Decoded d = decodeAt(s, i);
    if (d.wellFormed)
      out.append(s, i, d.length);
    else
      out += "\xEF\xBF\xBD";
    i += d.length;
  }
  return out;
}

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const Decoded d = decodeAt(s, i);
    out += d.codePoint;
    i += d.length;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) {
    utf8proc_int32_t c = scalar(cp);
    // scalar lets surrogates (D800 to DFFF) through; they have no UTF-8 form and become U+FFFD
    // here.
    if (!utf8proc_codepoint_valid(c)) c = kReplacementCharacter;
    utf8proc_uint8_t bytes[4];
    out.append(reinterpret_cast<const char*>(bytes),
               static_cast<size_t>(utf8proc_encode_char(c, bytes)));
  }
  return out;
}

std::string cutToCodePoints(const std::string& s, int limit) {
  if (limit <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // A byte of the form 10xxxxxx continues a code point, and any other byte counts as the start
    // of one. With limit 2, the bytes 61 C3 A9 62 are cut at offset 3, before 62.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == limit) return s.substr(0, i);
      ++count;
    }
  }
  return s;
}

// `limit` counts code points, but the cut falls only between clusters. For a, b, e, U+0301 and
// limit 3, the count ends at 4 while `cut` is 2, where e begins, so "ab" is returned. A first
// cluster longer than the limit gives the empty text; a limit of 0 or less means no limit.
std::string cutToWholeClusters(const std::string& s, int limit) {
  if (limit <= 0) return s;
  const auto max = static_cast<size_t>(limit);
  size_t cut = 0, count = 0;
  utf8proc_int32_t state = 0;
  char32_t previous = 0;
  for (size_t i = 0; i < s.size();) {
    const Decoded d = decodeAt(s, i);
    if (count == 0 || breaksBetween(previous, d.codePoint, state)) {
      // A cluster ends before this code point, after `count` of them.
      if (count > max) return s.substr(0, cut);
      cut = i;
    }
    previous = d.codePoint;
    ++count;
    i += d.length;
  }
  return count > max ? s.substr(0, cut) : s;
}

std::string withoutLastCluster(const std::string& s) {
  size_t last = 0;
  utf8proc_int32_t state = 0;
  char32_t previous = 0;
  for (size_t i = 0; i < s.size();) {
    const Decoded d = decodeAt(s, i);
    if (i > 0 && breaksBetween(previous, d.codePoint, state)) last = i;
    previous = d.codePoint;
    i += d.length;
  }
  return s.substr(0, last);
}

std::vector<std::u32string> graphemeClusters(std::u32string_view codePoints) {
  std::vector<std::u32string> out;
  utf8proc_int32_t state = 0;
  for (size_t i = 0; i < codePoints.size(); ++i) {
    if (i == 0 || breaksBetween(codePoints[i - 1], codePoints[i], state)) out.emplace_back();
    out.back() += codePoints[i];
  }
  return out;
}

int codePointColumns(char32_t cp) { return utf8proc_charwidth(scalar(cp)); }

int clusterColumns(std::u32string_view cluster) {
  // The widest code point counts, not the sum, so e with U+0301 takes 1 column. Starting at 1
  // gives a cluster of zero-width code points a column too.
  int columns = 1;
  for (char32_t cp : cluster) {
    const utf8proc_property_t* p = utf8proc_get_property(scalar(cp));
    if (cp == 0xFE0F || p->boundclass == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR) return 2;
    columns = std::max(columns, codePointColumns(cp));
  }
  return columns;
}

bool isControlOrFormat(char32_t cp) {
  switch (utf8proc_category(scalar(cp))) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return true;
    default:
      return false;
  }
}

// Tab and newline are in category Cc, so isControlOrFormat answers true for them and this answers
// false.
bool isSpace(char32_t cp) { return utf8proc_category(scalar(cp)) == UTF8PROC_CATEGORY_ZS; }

}  // namespace engine
