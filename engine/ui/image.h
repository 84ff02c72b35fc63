// An image widget: a sprite with a tint, drawn filled from the left up to `fillAmount`, which
// every write (data included) keeps within 0..1; a NaN counts as 0. On the screen it is drawn
// turned as its object's rotation turns the screen's x axis (an arrow pointing somewhere); its
// rectangle, for layout and presses, stays unturned. An image that does not `takesPresses` (a
// marker laid over the HUD) lets presses through to what is under it.
#pragma once

#include <algorithm>
#include <cmath>

#include "../core/assets.h"
#include "widget.h"

namespace engine {

class Image : public Widget {
  ENGINE_KIND(Image)
 public:
  Sprite sprite;
  Color color = Color::white();
  bool takesPresses = true;
  template <class A>
  void fields(A& a) {
    Widget::fields(a);
    a("sprite", sprite);
    a("color", color);
    a("fillAmount", fillAmount_);
    if (a.reading()) setFillAmount(fillAmount_);
    a("takesPresses", takesPresses);
  }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = !std::isnan(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
