#include "engine/replay/replay_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <tuple>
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

// A name newReplayPath makes ("replay-YYYYMMDD-HHMMSS-mmm", "-N" for a second run in the same
// millisecond, "-error" once marked, ".replay"): its time stamp, its N (1 without one) and
// whether it is marked. Any other name is not ours, whatever it starts or ends with.
struct ReplayName {
  std::string stamp;
  unsigned long long run = 1;
  bool error = false;
};

std::optional<ReplayName> parseReplayName(std::string name) {
  const std::string prefix = kPrefix;
  if (name.rfind(prefix, 0) != 0 || !endsWith(name, kExtension)) return std::nullopt;
  name = name.substr(prefix.size(), name.size() - prefix.size() - std::strlen(kExtension));
  ReplayName parsed;
  if (endsWith(name, kErrorMark)) {
    parsed.error = true;
    name.resize(name.size() - std::strlen(kErrorMark));
  }
  const auto digits = [](std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  constexpr size_t kStamp = 8 + 1 + 6 + 1 + 3;  // 20270115-080000-000
  if (name.size() < kStamp || name[8] != '-' || name[15] != '-' ||
      !digits(std::string_view(name).substr(0, 8)) ||
      !digits(std::string_view(name).substr(9, 6)) || !digits(std::string_view(name).substr(16, 3)))
    return std::nullopt;
  parsed.stamp = name.substr(0, kStamp);
  if (name.size() > kStamp) {
    const std::string_view run = std::string_view(name).substr(kStamp + 1);
    if (name[kStamp] != '-' || !digits(run) || run.size() > 9 || run[0] == '0') return std::nullopt;
    parsed.run = std::stoull(std::string(run));
  }
  return parsed;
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
  // Free in both forms: marking this run's file must not replace an older error replay.
  std::string stem = base;
  for (int n = 2;
       fs::exists(stem + kExtension, ec) || fs::exists(stem + kErrorMark + kExtension, ec); ++n)
    stem = base + "-" + std::to_string(n);
  return stem + kExtension;
}

void keepLatestReplays(const std::string& folder, size_t keep, const std::string& current) {
  std::error_code ec;
  using Entry = std::tuple<std::string, unsigned long long, std::string>;  // stamp, run, path
  std::vector<Entry> normal, errors;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::optional<ReplayName> name = parseReplayName(e.path().filename().string());
    if (!name || !e.is_regular_file(ec)) continue;
    (name->error ? errors : normal).emplace_back(name->stamp, name->run, e.path().string());
  }
  std::error_code same;
  for (auto* kind : {&normal, &errors}) {
    // Oldest first; a second run in the same millisecond ("-2") after the first.
    std::sort(kind->begin(), kind->end());
    size_t excess = kind->size() > keep ? kind->size() - keep : 0;
    for (size_t i = 0; excess > 0 && i < kind->size(); ++i) {
      const std::string& path = std::get<2>((*kind)[i]);
      // The run's own file may sort first when the clock was set back; it is never removed.
      if (!current.empty() && fs::equivalent(path, current, same)) continue;
      fs::remove(path, ec);
      --excess;
    }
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
