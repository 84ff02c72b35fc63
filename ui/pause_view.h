// Shows the pause panel for as long as the game stands still (time scale 0), however it was
// paused (the pause button, the window losing focus, an advertisement), so the player always
// has the resume control in reach; hides it once the game runs again.
#pragma once

#include "engine/api/world.h"

class PauseView : public engine::Component {
  ENGINE_KIND(PauseView)
 public:
  engine::ObjectRef panel;
  template <class A>
  void fields(A& a) {
    a("panel", panel);
  }
  // Per frame: frames go on while game time stands still.
  void update() override;
};
