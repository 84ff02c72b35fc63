// A canvas: the object at the root of a tree of screen widgets that are laid out on a reference
// canvas instead of in pixels. Below it, widget `position` and `size`, text `fontSize` and a
// stick's `radius` are units of a canvas of `referenceResolution` (1280 x 720 unless the data
// says otherwise). A unit is `scale` pixels: the screen's shorter side over the reference's
// shorter side, the usual rule for phones, so that the canvas keeps the reference's height (in
// landscape) and its width follows the screen's shape. At 1280 x 720 a unit is a pixel; an
// 854 x 480 screen is a canvas of 1281 x 720 units, 2400 x 1080 one of 1600 x 720, 2048 x 1536
// (a 4:3 tablet, the narrowest) one of 960 x 720.
//
// The widgets at the top of the canvas (no widget above them) lay out inside the screen's safe
// area, so anchored controls stay clear of a notch or rounded corners. One that sets
// `fullScreen` (a panel's dimming backdrop) is drawn over the whole screen instead, while what
// lies below it still lays out inside the safe area, as if the backdrop covered only that.
//
// The nearest canvas on a widget's object or above it counts; widgets under no canvas are laid
// out in screen pixels over the whole screen, as before there were canvases.
#pragma once

#include "../core/component.h"
#include "../math/vec.h"

namespace engine {

class CanvasScaler : public Component {
  ENGINE_KIND(CanvasScaler)
 public:
  Vec2 referenceResolution{1280, 720};
  template <class A>
  void fields(A& a) {
    a("referenceResolution", referenceResolution);
  }
  // Pixels per unit on a screen of that size; 1 when the reference or the screen has no
  // positive finite size.
  float scaleFor(float screenWidth, float screenHeight) const;
};

// The canvas `object` lays out on: the nearest CanvasScaler on it or above it, or null.
const CanvasScaler* canvasOf(const GameObject& object);

}  // namespace engine
