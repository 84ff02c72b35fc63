#include "app/game/startup_timing.h"

#include <cstdio>

StartupTiming::StartupTiming(bool enabled, Clock::time_point mainStarted)
    : enabled_(enabled), mainStarted_(mainStarted), last_(mainStarted) {}

void StartupTiming::mark(const char* step) {
  if (!enabled_ || reported_) return;
  const Clock::time_point now = Clock::now();
  steps_.emplace_back(step, std::chrono::duration<double, std::milli>(now - last_).count());
  last_ = now;
}

std::string StartupTiming::line() const {
  std::string out = "timing:";
  char number[128];
  for (size_t i = 0; i < steps_.size(); ++i) {
    std::snprintf(number, sizeof number, "%s %s %.1f", i ? "," : "", steps_[i].first,
                  steps_[i].second);
    out += number;
  }
  const double sinceMain = std::chrono::duration<double, std::milli>(last_ - mainStarted_).count();
  const long long at =
      std::chrono::duration_cast<std::chrono::nanoseconds>(last_.time_since_epoch()).count();
  std::snprintf(number, sizeof number, "; first frame %.1f ms after main, presented at %lld ns",
                sinceMain, at);
  return out + number;
}

void StartupTiming::presented() {
  if (!enabled_ || reported_) return;
  mark("present");
  reported_ = true;
  std::fprintf(stderr, "arena: %s\n", line().c_str());
}
