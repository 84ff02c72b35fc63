// Whole files read as text, bounded: a file (or a device or pipe posing as one) longer than the
// reader's limit is refused after reading just past the limit, so its size never decides how
// much memory a load takes.
//
// Every content file the engine reads (scenes, templates, the scene list, text resources, the
// sprite catalogue, the deployment settings) comes through readFileText. It reads the file
// system unless the platform puts another reader in place, once, before the first world loads:
// on Android the content is packed in the APK's assets, which only SDL_RWops reach.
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

// A reader behind readFileText; it keeps the contract above. Safe to call from several threads
// (worlds load side by side). Null puts the file system back.
using FileReader = FileRead (*)(const std::string& file, size_t maxBytes, std::string& out);
void setFileReader(FileReader reader);
// The file system's reader (the default).
FileRead readFileFromDisk(const std::string& file, size_t maxBytes, std::string& out);

// "larger than 1 MiB" for a limit, as errors word it.
std::string sizeLimitText(size_t maxBytes);

}  // namespace engine
