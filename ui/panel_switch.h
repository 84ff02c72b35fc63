// Shows or hides its own object when a button's binding calls Show or Hide (a screen's panels).
#pragma once

#include "engine/api/world.h"

class PanelSwitch : public engine::Component {
  ENGINE_KIND(PanelSwitch)
 public:
  template <class A>
  void fields(A&) {}
  static void describe(engine::KindBuilder<PanelSwitch>& k);
  void Show() { gameObject().setActive(true); }
  void Hide() { gameObject().setActive(false); }
};
