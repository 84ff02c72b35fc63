/*
 * Measures the start as a chain of steps, each running from the previous mark to the next. Marks
 * go to one list until presented() prints it, and then to a second, which finishAfterFirstFrame
 * prints before it stops further marking.
 */
#include "app/game/startup_timing.h"

#include <cstdio>

StartupTiming::StartupTiming(bool enabled, Clock::time_point mainStarted)
    : enabled_(enabled), mainStarted_(mainStarted), last_(mainStarted) {}

void StartupTiming::mark(const char* step) {
  if (!enabled_ || finished_) return;
  // The name is kept as a pointer, so callers must pass text that outlives the printing, such as a
  // literal.
  const Clock::time_point now = Clock::now();
  (presented_ ? after_ : steps_)
      .emplace_back(step, std::chrono::duration<double, std::milli>(now - last_).count());
  last_ = now;
}

std::string StartupTiming::list(const Steps& steps) {
  std::string out;
  char number[96];
  for (size_t i = 0; i < steps.size(); ++i) {
    // Gives " sdl 14.2, window 0.8": the comma is left out before the first step.
    std::snprintf(number, sizeof number, "%s %s %.1f", i ? "," : "", steps[i].first,
                  steps[i].second);
    out += number;
  }
  return out;
}

std::string StartupTiming::line() const {
  const double sinceMain =
      std::chrono::duration<double, std::milli>(present_ - mainStarted_).count();
  const long long at =
      std::chrono::duration_cast<std::chrono::nanoseconds>(present_.time_since_epoch()).count();
  char tail[128];
  std::snprintf(tail, sizeof tail, "; first frame %.1f ms after main, presented at %lld ns",
                sinceMain, at);
  return "timing:" + list(steps_) + tail;
}

std::string StartupTiming::lineAfterFirstFrame() const {
  return "timing after the first frame:" + list(after_);
}

void StartupTiming::presented() {
  if (!enabled_ || presented_) return;
  // Marked before presented_ is set, so that "present" still lands in the first list.
  mark("present");
  present_ = last_;
  presented_ = true;
  std::fprintf(stderr, "arena: %s\n", line().c_str());
}

void StartupTiming::finishAfterFirstFrame() {
  if (!enabled_ || !presented_ || finished_) return;
  finished_ = true;
  std::fprintf(stderr, "arena: %s\n", lineAfterFirstFrame().c_str());
}
