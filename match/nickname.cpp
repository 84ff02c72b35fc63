#include "match/nickname.h"

#include <cstddef>
#include <cstdint>

namespace {

// Decodes the UTF-8 sequence at `i`; on success stores the code point and its length.
bool decode(const std::string& s, size_t i, char32_t& cp, size_t& length) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  char32_t min = 0;
  if (lead < 0x80) {
    cp = lead;
    length = 1;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    cp = lead & 0x1F;
    length = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    cp = lead & 0x0F;
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    cp = lead & 0x07;
    length = 4;
    min = 0x10000;
  } else {
    return false;
  }
  if (i + length > s.size()) return false;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF) return false;
  return !(cp >= 0xD800 && cp <= 0xDFFF);
}

bool unwanted(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

}  // namespace

int nicknameColumns(char32_t cp) {
  const auto in = [cp](char32_t lo, char32_t hi) { return cp >= lo && cp <= hi; };
  const bool wide = in(0x1100, 0x115F) || in(0x2E80, 0x303E) || in(0x3041, 0x33FF) ||
                    in(0x3400, 0x4DBF) || in(0x4E00, 0x9FFF) || in(0xA000, 0xA4CF) ||
                    in(0xAC00, 0xD7A3) || in(0xF900, 0xFAFF) || in(0xFE30, 0xFE4F) ||
                    in(0xFF00, 0xFF60) || in(0xFFE0, 0xFFE6) || in(0x1F300, 0x1F64F) ||
                    in(0x1F900, 0x1F9FF) || in(0x20000, 0x3FFFD);
  return wide ? 2 : 1;
}

std::string cleanNickname(const std::string& text) {
  std::string out;
  int columns = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    size_t length = 1;
    if (!decode(text, i, cp, length)) {
      ++i;  // a stray byte: skip it and look for the next character
      continue;
    }
    if (!unwanted(cp)) {
      columns += nicknameColumns(cp);
      if (columns > kNicknameColumns) break;
      out.append(text, i, length);
    }
    i += length;
  }
  return out;
}
