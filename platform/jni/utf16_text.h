// Text between the engine's UTF-8 and Java's UTF-16. JNI's own "UTF" calls speak modified
// UTF-8 (a supplementary character as two 3-byte surrogates, NUL as two bytes), which is not
// the engine's UTF-8, so the bridge converts through UTF-16 itself. Both directions keep every
// character, NUL included, and replace what is ill-formed with U+FFFD instead of cutting:
// invalid UTF-8 one U+FFFD per maximal subpart, a lone surrogate one U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::u16string utf16FromUtf8(std::string_view utf8);
std::string utf8FromUtf16(std::u16string_view utf16);

}  // namespace platform
