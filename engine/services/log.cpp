#include "engine/services/log.h"

#include <cstdio>

namespace engine {

void Log::write(const std::string& line) {
  if (!enabled_) return;
  // Keep memory bounded over a long session.
  if (lines_.size() >= 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
  lines_.push_back(line);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace engine
