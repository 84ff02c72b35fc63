/*
 * Appends each line to one of two bounded in-memory lists, then passes it on to standard error or
 * the error sink.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
// Keep memory bounded over a long session.
void keep(std::vector<std::string>& lines, const std::string& line) {
  // Dropping half at once shifts the list once per 50000 lines, not on every write.
  if (lines.size() >= 100000) lines.erase(lines.begin(), lines.begin() + 50000);
  lines.push_back(line);
}
}  // namespace

void Log::write(const std::string& line) {
  if (!enabled_) return;
  keep(lines_, line);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::error(const std::string& line) {
  keep(errors_, line);
  if (errorSink_)
    errorSink_(line);
  else
    std::fprintf(stderr, "arena: %s\n", line.c_str());
}

}  // namespace engine
