#include "engine/replay/replay_folder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;
constexpr const char* kPrefix = "replay-";
constexpr const char* kExtension = ".replay";
constexpr const char* kErrorMark = "-error";

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string newReplayPath(const std::string& folder, std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  char ms[8];
  std::snprintf(ms, sizeof ms, "-%03d", static_cast<int>(millis.count()));
  const std::string base = (fs::path(folder) / (kPrefix + std::string(stamp) + ms)).string();
  std::string path = base + kExtension;
  std::error_code ec;
  for (int n = 2; fs::exists(path, ec) || fs::exists(base + kErrorMark + kExtension, ec); ++n)
    path = base + "-" + std::to_string(n) + kExtension;
  return path;
}

void keepLatestReplays(const std::string& folder, size_t keep) {
  std::error_code ec;
  std::vector<std::pair<std::string, std::string>> normal, errors;  // (order, path)
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0 || !endsWith(name, kExtension) || !e.is_regular_file(ec))
      continue;
    const bool error = endsWith(name, std::string(kErrorMark) + kExtension);
    // Sorted by the name without its ending, so a second run in the same millisecond ("-2")
    // comes after the first.
    std::string stem = name.substr(0, name.size() - std::string(kExtension).size());
    if (error) stem.resize(stem.size() - std::string(kErrorMark).size());
    (error ? errors : normal).emplace_back(std::move(stem), e.path().string());
  }
  for (auto* kind : {&normal, &errors}) {
    std::sort(kind->begin(), kind->end());
    for (size_t i = 0; i + keep < kind->size(); ++i) fs::remove((*kind)[i].second, ec);
  }
}

std::string markStoppedOnError(const std::string& path) {
  if (!endsWith(path, kExtension)) return path;
  const std::string marked =
      path.substr(0, path.size() - std::string(kExtension).size()) + kErrorMark + kExtension;
  std::error_code ec;
  fs::rename(path, marked, ec);
  return ec ? path : marked;
}

}  // namespace engine
