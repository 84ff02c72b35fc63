// Stacks the kill messages of the match screen: each frame, the children's widgets are placed
// one below the other from the top of the container, oldest first, so that a message moves up
// as older ones fade away. The messages themselves never move.
#pragma once

#include "engine/api/world.h"

class KillFeedLayout : public engine::Component {
  ENGINE_KIND(KillFeedLayout)
 public:
  float spacing = 28;  // from one message to the next, in units of the canvas
  template <class A>
  void fields(A& a) {
    a("spacing", spacing);
  }
  void update() override;
};
