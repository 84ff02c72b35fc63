// UTF-8 text helpers: the store keeps every text well-formed, input fields cut by code points.
#pragma once

#include <string>

namespace engine {

// Replaces every ill-formed sequence by U+FFFD (one per maximal subpart, as Unicode
// recommends); well-formed text comes back byte for byte.
std::string validUtf8(const std::string& s);
// The text cut to at most `limit` code points; a limit of 0 or less keeps it whole. Only lead
// bytes count, so a cut never splits a well-formed sequence.
std::string cutToCodePoints(const std::string& s, int limit);

}  // namespace engine
