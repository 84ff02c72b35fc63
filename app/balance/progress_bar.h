// The balancing lab's progress on the terminal: a bar redrawn in place on a terminal, or, when
// the stream is a file or a pipe, a plain line at every tenth of the way; or a line at every
// match, for a program that follows it (a shard's progress, read by the cluster's worker).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace balance {

class ProgressBar {
 public:
  enum class Style { Terminal, Tenths, EveryUpdate };
  ProgressBar(std::FILE* to, size_t total, Style style);
  ProgressBar(std::FILE* to, size_t total, bool terminal)
      : ProgressBar(to, total, terminal ? Style::Terminal : Style::Tenths) {}
  void update(size_t done);
  // Ends the bar's line on a terminal.
  void finish();

  // The bar's text for `done` of `total` after `elapsed` seconds (no line end).
  static std::string line(size_t done, size_t total, double elapsed);

 private:
  std::FILE* to_;
  size_t total_;
  Style style_;
  size_t lastTenth_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace balance
