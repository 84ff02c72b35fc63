// The simulator's seed as written on the command line: plain decimal digits, 0 to 2^64 - 1.
// Anything else ("1e3", "1.9", "0x10", "-1", " 7", a value out of range) is refused rather than
// read as some other seed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<uint64_t> parseSeed(std::string_view text);
