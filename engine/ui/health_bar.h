// A health bar (slider): value within minimum..maximum. Every write of the value (data included)
// clamps it into range, a NaN going to the minimum; changing the range clamps the value again.
// A maximum below the minimum holds the value at the minimum. NaN range writes are ignored.
#pragma once

#include <algorithm>
#include <cmath>

#include "widget.h"

namespace engine {

class HealthBar : public Widget {
  ENGINE_KIND(HealthBar)
 public:
  Color fillColor = Color::red();
  template <class A>
  void fields(A& a) {
    Widget::fields(a);
    a("minValue", min_);
    a("maxValue", max_);
    a("value", value_);
    a("fillColor", fillColor);
    if (a.reading()) setValue(value_);
  }
  float value() const { return value_; }
  void setValue(float v) {
    value_ = !std::isnan(v) ? std::clamp(v, min_, std::max(min_, max_)) : min_;
  }
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float m) {
    if (std::isnan(m)) return;
    min_ = m;
    setValue(value_);
  }
  void setMaxValue(float m) {
    if (std::isnan(m)) return;
    max_ = m;
    setValue(value_);
  }
  // Value as a fraction of the range, for drawing.
  float normalized() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

 private:
  float min_ = 0, max_ = 100, value_ = 100;
};

}  // namespace engine
