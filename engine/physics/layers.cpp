/*
 * Looks layers up by name and turns the scene's `collide` name pairs into a table indexed by layer
 * numbers, from which single queries are answered.
 */
#include "engine/core/scene_settings.h"
#include "engine/physics/layer_matrix.h"

namespace engine {

int SceneSettings::layerIndex(const std::string& name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  // Callers test for a negative index to skip unknown names.
  return -1;
}

// Builds a whole matrix for one answer; repeated queries should keep a LayerMatrix.
bool SceneSettings::layersMeet(int a, int b) const { return LayerMatrix(*this).meet(a, b); }

LayerMatrix::LayerMatrix(const SceneSettings& settings)
    : allMeet_(settings.collide.empty()), count_(static_cast<int>(settings.layers.size())) {
  if (allMeet_) return;
  bits_.assign(static_cast<size_t>(count_) * count_, false);
  for (const auto& pair : settings.collide) {
    // Entries that are not two known layer names take no part.
    if (pair.size() != 2) continue;
    int a = settings.layerIndex(pair[0]);
    int b = settings.layerIndex(pair[1]);
    if (a < 0 || b < 0) continue;
    bits_[static_cast<size_t>(a) * count_ + b] = true;
    // Mirrored so argument order does not matter: with four layers, pair (1, 3) sets entries 7 and
    // 13.
    bits_[static_cast<size_t>(b) * count_ + a] = true;
  }
}

}  // namespace engine
