// The settings store's file: one JSON object whose values are 32-bit integers and texts.
//
// - Only a regular file is read (a folder, FIFO, device or socket in its place is damage, and a
//   FIFO never blocks the read), and only up to kMaxSettingsFileBytes.
// - Anything but exactly one JSON object with unique keys, each holding a 32-bit integer or a
//   text, is damage: trailing text or NUL bytes, a repeated key, a nested value, a fraction.
//   The whole file is refused then, never half-used.
// - encodeSettings gives the text the reader reads back as the same map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

using SettingsValue = std::variant<int32_t, std::string>;
using SettingsMap = std::map<std::string, SettingsValue>;

// The largest settings file read or written. The game's own keys take under a kilobyte,
// except the ad-unlock buttons' keys: one of about 45 bytes per rewarded video of a button keyed
// by a fresh identifier. 16 MiB holds about 370,000 of those, a video every half minute for
// some 3,000 hours of play; a larger file is not one the game wrote.
inline constexpr size_t kMaxSettingsFileBytes = size_t{16} << 20;

enum class SettingsRead { kOk, kMissing, kDamaged };

// Reads PATH into OUT (left as it was unless the file is good); WHY says what is damaged.
SettingsRead readSettingsFile(const std::string& path, SettingsMap& out, std::string& why);

// The file's text for VALUES (texts must be valid UTF-8).
std::string encodeSettings(const SettingsMap& values);

}  // namespace engine
