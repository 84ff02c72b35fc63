// Where a painted frame's time goes, phase by phase, for the window benchmark. Filled only when
// the painter is asked to (Painter::draw with a PaintTimes); it then makes the renderer finish
// each command before the next, so that each phase's own work is timed, not its queueing.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

enum class PaintPhase { Clear, Floor, Sprite, Rect, Disc, Line, Text, Count };

struct PaintTimes {
  static constexpr int kPhases = static_cast<int>(PaintPhase::Count);
  std::array<double, kPhases> seconds{};
  std::array<int64_t, kPhases> commands{};
  int64_t frames = 0;

  void add(PaintPhase p, double s) {
    seconds[static_cast<int>(p)] += s;
    ++commands[static_cast<int>(p)];
  }
  // Milliseconds a frame spent in `p`.
  double msPerFrame(PaintPhase p) const {
    return frames > 0 ? seconds[static_cast<int>(p)] * 1000 / static_cast<double>(frames) : 0;
  }
  double perFrame(PaintPhase p) const {
    return frames > 0
               ? static_cast<double>(commands[static_cast<int>(p)]) / static_cast<double>(frames)
               : 0;
  }
};

inline constexpr const char* kPaintPhaseNames[PaintTimes::kPhases] = {
    "clear", "floor", "sprite", "rect", "disc", "line", "text"};

}  // namespace platform
