// SceneSettings::layersMeet resolved once per scene, so the pair search compares no layer names.
// Without a `collide` list every layer meets every layer (also ones with no name); with one, a
// layer index outside the named list meets nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "../core/scene_settings.h"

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
  // A layer as a bit and the bits of the layers it meets, for the pair search: layers 0..31
  // (a scene names at most 32) one bit each; any other layer meets everything when all layers
  // meet, and nothing otherwise, so it takes all bits or none.
  uint32_t group(int layer) const {
    if (layer >= 0 && layer < kMaskLayers) return 1u << layer;
    return allMeet_ ? ~0u : 0u;
  }
  uint32_t meets(int layer) const {
    if (allMeet_) return ~0u;
    return layer >= 0 && layer < kMaskLayers ? masks_[layer] : 0u;
  }

 private:
  static constexpr int kMaskLayers = 32;
  bool allMeet_ = true;
  int count_ = 0;
  std::vector<bool> bits_;
  uint32_t masks_[kMaskLayers] = {};
};

}  // namespace engine
