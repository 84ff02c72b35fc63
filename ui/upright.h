// Keeps its object's world rotation at none, whatever its parent does: the name, level and
// health labels of a combatant stay above it while its body turns.
#pragma once

#include "engine/api/world.h"

class Upright : public engine::Component {
  ENGINE_KIND(Upright)
 public:
  template <class A>
  void fields(A&) {}
  void start() override { straighten(); }
  // Per frame, after the navigation agents turned their objects.
  void update() override { straighten(); }

 private:
  void straighten();
  // The parent's world rotation and this object's local one after the last straightening: while
  // neither has changed, the object is still straight.
  engine::Quat parentTurn_{};
  engine::Quat ownTurn_{};
  bool straight_ = false;
};
