/*
 * Works out how many pixels a canvas unit covers, and finds an object's canvas by walking up its
 * parents.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

ENGINE_REGISTER(CanvasScaler, Component)

float CanvasScaler::scaleFor(float screenWidth, float screenHeight) const {
  const float reference = std::min(referenceResolution.x, referenceResolution.y);
  const float screen = std::min(screenWidth, screenHeight);
  // Comparisons with NaN are false, so writing !(x > 0) sends a NaN to the fallback of 1 as well.
  if (!(reference > 0) || !std::isfinite(reference) || !(screen > 0) || !std::isfinite(screen))
    return 1;
  return screen / reference;
}

const CanvasScaler* canvasOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parentObject())
    if (const auto* c = o->getComponent<CanvasScaler>()) return c;
  return nullptr;
}

}  // namespace engine
