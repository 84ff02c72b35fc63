// The text of the last system call's error, for the file writers' messages.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {

inline std::string errnoText() { return std::strerror(errno); }

}  // namespace engine
