// Spreads a set of widgets horizontally to fit the screen's aspect ratio: each x is the x
// recorded at creation times (screen aspect) / (w / h); y and z stay. Placed at creation and
// again at each press of U, always from the record, so placements never add up. A widget is
// placed by its pivot's point on the screen; an object without a widget by its position.
#pragma once

#include <vector>

#include "engine/api/math.h"
#include "engine/api/world.h"

class Resizer : public engine::Component {
  ENGINE_KIND(Resizer)
 public:
  std::vector<engine::ObjectRef> btn;
  float w = 4.0f;
  float h = 3.0f;
  template <class A>
  void fields(A& a) {
    a("btn", btn);
    a("w", w);
    a("h", h);
    a("k", k);
    a("vbtn", vbtn);
    a("cw", cw);
    a("ch", ch);
    a("ck", ck);
  }
  static void describe(engine::KindBuilder<Resizer>& b) { b.op("ResizeGUI", &Resizer::ResizeGUI); }

  void awake() override;
  void update() override;
  void ResizeGUI();

 private:
  float k = 1.0f;
  std::vector<engine::Vec3> vbtn;
  float cw = 0, ch = 0, ck = 0;
};
