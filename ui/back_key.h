// The phone's back button, and Escape on the desktop: when either goes down, its bindings run
// (the match scene pauses, the menu asks before quitting). Per frame, so it also works while
// the game stands still.
#pragma once

#include <vector>

#include "engine/api/services.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"

class BackKey : public engine::Component {
  ENGINE_KIND(BackKey)
 public:
  // SDL's names of the two keys.
  static constexpr const char* kBack = "AC Back";
  static constexpr const char* kEscape = "Escape";

  std::vector<engine::Binding> onBack;
  template <class A>
  void fields(A& a) {
    a("onBack", onBack);
  }
  void update() override;
};
