// Text as the game handles it: UTF-8 throughout. Ill-formed sequences read as U+FFFD (the
// store keeps every text that way); cuts fall between grapheme clusters (what a reader takes
// for one character: a letter with its accents, an emoji sequence joined by U+200D, a flag);
// widths are columns by East Asian width (a Chinese character or an emoji takes 2, a Latin or
// Cyrillic letter 1); isControlOrFormat tells controls, format characters (bidirectional
// marks, zero-width characters, the byte-order mark, ...) and line or paragraph separators.
//
//   for (const std::u32string& c : engine::graphemeClusters(engine::decodeUtf8(text)))
//     columns += engine::clusterColumns(c);
#pragma once

#include "../core/utf8.h"
