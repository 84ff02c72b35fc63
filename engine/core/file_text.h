// Whole files read as text, bounded: a file (or a device or pipe posing as one) longer than the
// reader's limit is refused after reading just past the limit, so its size never decides how
// much memory a load takes.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Scene and template files, and the scene list.
inline constexpr size_t kMaxDataFileBytes = size_t{16} << 20;
// Text resources (content/resources/NAME.txt).
inline constexpr size_t kMaxTextResourceBytes = size_t{1} << 20;

enum class FileRead { Ok, CannotOpen, TooLarge };

// The file's bytes in `out` when it opens and holds at most `maxBytes`.
FileRead readFileText(const std::string& file, size_t maxBytes, std::string& out);

// "larger than 1 MiB" for a limit, as errors word it.
std::string sizeLimitText(size_t maxBytes);

}  // namespace engine
