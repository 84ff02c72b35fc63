// SceneSettings::layersMeet resolved once per scene, so the pair search compares no layer names.
// Without a `collide` list every layer meets every layer (also ones with no name); with one, a
// layer index outside the named list meets nothing.
#pragma once

#include <vector>

#include "engine/core/scene_settings.h"

namespace engine {

class LayerMatrix {
 public:
  LayerMatrix() = default;
  explicit LayerMatrix(const SceneSettings& settings);
  bool meet(int a, int b) const {
    if (allMeet_) return true;
    if (a < 0 || b < 0 || a >= count_ || b >= count_) return false;
    return bits_[static_cast<size_t>(a) * count_ + b];
  }

 private:
  bool allMeet_ = true;
  int count_ = 0;
  std::vector<bool> bits_;
};

}  // namespace engine
