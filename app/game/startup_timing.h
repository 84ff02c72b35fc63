// What the way from launch to the window's first presented frame costs (`arena --timing`). The
// window marks the end of each step of its start; at the first presented frame one line goes to
// standard error, each step's milliseconds in order, then the whole since main began and the
// moment of the present on the monotonic clock (CLOCK_MONOTONIC, in nanoseconds), so that a
// script that noted the clock before starting the program (scripts/startup-time) also counts
// what comes before main (loading the shared libraries):
//   arena: timing: sdl 14.2, window 0.8, renderer 0.3, ..., present 3.4; first frame 39.5 ms
//   after main, presented at 81234567890123 ns
// What the window leaves until its first frame is on the screen is marked after it and goes on
// a second line when finishAfterFirstFrame is called:
//   arena: timing after the first frame: controllers 1.5, audio 2.9
// Marking costs a clock read and nothing more when the timing is off.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

class StartupTiming {
 public:
  using Clock = std::chrono::steady_clock;

  StartupTiming(bool enabled, Clock::time_point mainStarted);

  // Ends the step begun at the previous mark (or at main, or at the first present) and names it.
  void mark(const char* step);
  // After a frame was presented: the first time, the first line (when enabled).
  void presented();
  // The second line, once.
  void finishAfterFirstFrame();
  // The lines as they are printed, without the program's prefix and the newline.
  std::string line() const;
  std::string lineAfterFirstFrame() const;

 private:
  using Steps = std::vector<std::pair<const char*, double>>;  // name, milliseconds
  static std::string list(const Steps& steps);

  bool enabled_;
  bool presented_ = false, finished_ = false;
  Clock::time_point mainStarted_, last_, present_;
  Steps steps_, after_;
};
