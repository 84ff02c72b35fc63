// What the way from launch to the window's first presented frame costs (`arena --timing`). The
// window marks the end of each step of its start; at the first presented frame one line goes to
// standard error, each step's milliseconds in order, then the whole since main began and the
// moment of the present on the monotonic clock (CLOCK_MONOTONIC, in nanoseconds), so that a
// script that noted the clock before starting the program (scripts/startup-time) also counts
// what comes before main (loading the shared libraries):
//   arena: timing: sdl 1.9 window 2.2 renderer 0.4 ... present 0.8; first frame 31.5 ms after
//   main, presented at 81234567890123 ns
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

  // Ends the step begun at the previous mark (or at main) and names it.
  void mark(const char* step);
  // After a frame was presented: the first time, the line (when enabled).
  void presented();
  // The line as it is printed, without the program's prefix and the newline.
  std::string line() const;

 private:
  bool enabled_;
  bool reported_ = false;
  Clock::time_point mainStarted_, last_;
  std::vector<std::pair<const char*, double>> steps_;  // name, milliseconds
};
