/*
 * Resolves each ordered pair of layer indices into a row-major table: with three layers, pair (1,
 * 2) lands at 1 * 3 + 2 = 5.
 */
#include "engine/physics/layer_matrix.h"

namespace engine {

LayerMatrix::LayerMatrix(const SceneSettings& settings)
    : allMeet_(settings.collide.empty()), count_(static_cast<int>(settings.layers.size())) {
  // The table can stay empty here, since meet() answers before reading it.
  if (allMeet_) return;
  bits_.assign(static_cast<size_t>(count_) * count_, false);
  for (int a = 0; a < count_; ++a)
    for (int b = 0; b < count_; ++b) {
      const bool meet = settings.layersMeet(a, b);
      bits_[static_cast<size_t>(a) * count_ + b] = meet;
      if (meet && a < kMaskLayers && b < kMaskLayers) masks_[a] |= 1u << b;
    }
}

}  // namespace engine
