// Tints the loading picture on its object by store build when it is created: black on MI,
// its own colours (white tint) elsewhere. The bridge must exist before this object is created.
#pragma once

#include "engine/api/world.h"

class HideLoadingImage : public engine::Component {
  ENGINE_KIND(HideLoadingImage)
 public:
  template <class A>
  void fields(A&) {}
  void awake() override;
};
