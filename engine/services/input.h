// Virtual input: named axes in -1..1 (exactly 0 when released; an unknown axis reads 0, a NaN
// written counts as 0) fed by whatever sources the platform has (on-screen sticks, keyboard,
// mouse, game controller, the driver), and keys that went down in this frame: a key pressed
// between two frames (or during one) reads as down for the whole of the next frame only.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace engine {

class Input {
 public:
  float axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
  }
  void setAxis(const std::string& name, float value) {
    axes_[name] = !std::isnan(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  }
  // The key goes down in the next frame (keys are names: "U", "Escape", ...).
  void pressKey(const std::string& key) { queued_.insert(key); }
  bool keyDown(const std::string& key) const { return down_.count(key) > 0; }
  // Called by the world at the start of each frame.
  void beginFrame() {
    down_ = std::move(queued_);
    queued_.clear();
  }
  const std::map<std::string, float>& axes() const { return axes_; }

 private:
  std::map<std::string, float> axes_;
  std::set<std::string> queued_, down_;
};

// Screen size in pixels and orientation, as the platform reports them.
class Screen {
 public:
  enum class Orientation { Landscape, Portrait };
  int width() const { return width_; }
  int height() const { return height_; }
  Orientation orientation() const {
    return width_ >= height_ ? Orientation::Landscape : Orientation::Portrait;
  }
  void setSize(int w, int h) {
    width_ = std::max(1, w);
    height_ = std::max(1, h);
  }

 private:
  int width_ = 1280, height_ = 720;
};

}  // namespace engine
