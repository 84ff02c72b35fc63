// An image widget: a sprite with a tint, drawn filled from the left up to `fillAmount` (0..1).
#pragma once

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/ui/widget.h"

namespace engine {

class Image : public Widget {
  ENGINE_KIND(Image)
 public:
  Sprite sprite;
  Color color = Color::white();
  template <class A>
  void fields(A& a) {
    Widget::fields(a);
    a("sprite", sprite);
    a("color", color);
    a("fillAmount", fillAmount_);
  }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
