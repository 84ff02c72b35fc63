// Points the way back to the arena. While the human player's combatant stands outside the
// scene's arena outline, the image on this object sits at the edge of the screen's safe area
// (its whole rectangle inside, a quarter of its size clear of the edge), on the line from the
// combatant's place on the screen toward the arena's centre, turned to point along it. Inside
// the outline, with no combatant, or while the game is paused (a panel is over the match), the
// image is switched off. It only places, turns and switches the image; the scene draws it over
// the HUD, and it takes no presses (the sticks, buttons and aim under it keep theirs).
#pragma once

#include "engine/api/widgets.h"
#include "engine/api/world.h"

class ArenaMarker : public engine::Component {
  ENGINE_KIND(ArenaMarker)
 public:
  template <class A>
  void fields(A&) {}
  void awake() override;
  void update() override;

 private:
  engine::Ref<engine::Image> image_;
};
