// Keeps its object visible only in the OPPO store build.
#pragma once

#include "engine/api/world.h"

class plat : public engine::Component {
  ENGINE_KIND(plat)
 public:
  template <class A>
  void fields(A&) {}
  void start() override;

 private:
  engine::ObjectRef thisObject;
};
