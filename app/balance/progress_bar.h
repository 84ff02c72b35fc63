// The balancing lab's progress on the terminal: a bar redrawn in place on a terminal, or, when
// the stream is a file or a pipe, a plain line at every tenth of the way.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace balance {

class ProgressBar {
 public:
  ProgressBar(std::FILE* to, size_t total, bool terminal);
  void update(size_t done);
  // Ends the bar's line on a terminal.
  void finish();

  // The bar's text for `done` of `total` after `elapsed` seconds (no line end).
  static std::string line(size_t done, size_t total, double elapsed);

 private:
  std::FILE* to_;
  size_t total_;
  bool terminal_;
  size_t lastTenth_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace balance
