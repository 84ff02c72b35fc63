// The JSON library keeps the last of two equal keys in one object without a word; a scenario
// line with two "dt" or two "frames" is a slip worth stopping on.
#pragma once

#include <optional>
#include <string>

namespace driver {

// The first key that appears twice in one object of the JSON text (at any depth), or nothing.
// The text is expected to be valid JSON; invalid text gives nothing.
std::optional<std::string> firstDuplicateKey(const std::string& text);

}  // namespace driver
