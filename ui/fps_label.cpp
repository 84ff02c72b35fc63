#include "ui/fps_label.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/api/services.h"
#include "ui/player_settings.h"

ENGINE_REGISTER(FpsLabel, engine::Component)

namespace {
// An interval of no length or not a number would show a new figure every frame at best.
constexpr double kShortestInterval = 0.05;
}  // namespace

void FpsLabel::reset() {
  counted_ = 0;
  frames_ = 0;
}

void FpsLabel::update() {
  engine::Text* text = label.get();
  if (!text) return;
  const bool show = player_settings::read(world().store(), "showFps") != 0;
  if (!show) {
    if (!text->text.empty()) text->text.clear();
    reset();
    return;
  }
  ++frames_;
  counted_ += world().time().unscaledDeltaTime;
  const double every =
      std::isfinite(interval) ? std::max<double>(interval, kShortestInterval) : kShortestInterval;
  if (counted_ < every) return;
  text->text = "FPS " + std::to_string(std::lround(static_cast<double>(frames_) / counted_));
  reset();
}
