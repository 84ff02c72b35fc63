// Content files read through SDL_RWops, for engine::setFileReader (engine/core/file_text.h). On
// Android a relative name reaches the APK's assets this way (SDL tries the app's internal
// storage first, then the assets), which the C and C++ file functions cannot; elsewhere it reads
// the file system like the engine's own reader.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/file_text.h"

namespace platform {

engine::FileRead readFileThroughSdl(const std::string& file, size_t maxBytes, std::string& out);

}  // namespace platform
