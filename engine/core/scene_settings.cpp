#include "engine/core/scene_settings.h"

namespace engine {

int SceneSettings::layerIndex(const std::string& name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

bool SceneSettings::layersMeet(int a, int b) const {
  if (collide.empty()) return true;
  if (a < 0 || b < 0 || a >= static_cast<int>(layers.size()) ||
      b >= static_cast<int>(layers.size()))
    return false;
  for (const auto& pair : collide) {
    if (pair.size() == 1 && layers[a] == pair[0] && layers[b] == pair[0]) return true;
    if (pair.size() != 2) continue;
    if ((layers[a] == pair[0] && layers[b] == pair[1]) ||
        (layers[a] == pair[1] && layers[b] == pair[0]))
      return true;
  }
  return false;
}

}  // namespace engine
