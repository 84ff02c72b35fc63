// Shows two buttons while any of the watched panels is open, and hides them otherwise
// (checked every frame, by the panels' own active flags).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/api/world.h"

class ShowHide : public engine::Component {
  ENGINE_KIND(ShowHide)
 public:
  std::vector<engine::ObjectRef> menu;
  engine::ObjectRef btn1;
  engine::ObjectRef btn2;
  template <class A>
  void fields(A& a) {
    a("menu", menu);
    a("btn1", btn1);
    a("btn2", btn2);
    a("b", b);
  }
  void update() override;

 private:
  bool b = false;
  int32_t i = 0;  // not read
};
