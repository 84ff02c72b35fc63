/*
 * Formats progress as a line of text and prints it as often as the style asks: at each update on a
 * terminal or for a following program, otherwise only when another tenth is reached.
 */
#include "app/balance/progress_bar.h"

namespace balance {

namespace {
constexpr size_t kWidth = 30;
}

ProgressBar::ProgressBar(std::FILE* to, size_t total, Style style)
    : to_(to), total_(total), style_(style) {
  if (style_ != Style::Tenths) update(0);
}

std::string ProgressBar::line(size_t done, size_t total, double elapsed) {
  // Whole-number division rounds down: 7 of 20 fills 7 * 30 / 20 = 10 places. A total of 0 shows a
  // full bar instead of dividing by zero.
  const size_t filled = total ? done * kWidth / total : kWidth;
  std::string bar = "[" + std::string(filled, '#') + std::string(kWidth - filled, '.') + "]";
  char tail[128];
  if (done > 0 && done < total) {
    // Assumes the average pace so far: 5 of 20 in 10 s is 2 s each, so 30 s to go.
    const double eta = elapsed / static_cast<double>(done) * static_cast<double>(total - done);
    std::snprintf(tail, sizeof tail, " %zu/%zu matches  %.0f s, about %.0f s to go", done, total,
                  elapsed, eta);
  } else {
    std::snprintf(tail, sizeof tail, " %zu/%zu matches  %.0f s", done, total, elapsed);
  }
  return bar + tail;
}

void ProgressBar::update(size_t done) {
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  if (style_ == Style::Terminal) {
    // Clear to the end of the line: the text may get shorter.
    std::fprintf(to_, "\r%s\033[K", line(done, total_, elapsed).c_str());
  } else if (style_ == Style::EveryUpdate) {
    std::fprintf(to_, "%s\n", line(done, total_, elapsed).c_str());
  } else {
    const size_t tenth = total_ ? done * 10 / total_ : 10;
    // Also skips tenth 0, as lastTenth_ starts there.
    if (tenth <= lastTenth_) return;
    lastTenth_ = tenth;
    std::fprintf(to_, "%s\n", line(done, total_, elapsed).c_str());
  }
  std::fflush(to_);
}

void ProgressBar::finish() {
  if (style_ == Style::Terminal) std::fprintf(to_, "\n");
  std::fflush(to_);
}

}  // namespace balance
