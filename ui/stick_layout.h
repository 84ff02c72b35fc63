// Lays out the match screen's sticks by the player's settings: their size (a stick grows from
// its anchor, its offset from it with it) and opacity, and for the left-handed the whole
// arrangement mirrored left to right, so the move stick sits on the right and the aim stick on
// the left. `alsoMirrored` names other widgets that change sides with
// them (the weapon-change button stays by the aim stick). The layout the scene gives is recorded
// when the object wakes and each change is made from that record, so changes never add up; the
// stored settings are read every frame, so a change in the settings panel shows at once.
#pragma once

#include <vector>

#include "engine/api/math.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"

class StickLayout : public engine::Component {
  ENGINE_KIND(StickLayout)
 public:
  std::vector<engine::Ref<engine::VirtualStick>> sticks;
  std::vector<engine::Ref<engine::Widget>> alsoMirrored;
  template <class A>
  void fields(A& a) {
    a("sticks", sticks);
    a("alsoMirrored", alsoMirrored);
  }

  struct Look {
    bool mirrored = false;
    float scale = 1;
    float opacity = 1;
    bool operator==(const Look&) const = default;
  };

  void awake() override;
  void update() override;
  // Lays the widgets out from the record; a widget removed since is left out.
  void apply(const Look& look);
  const Look& applied() const { return applied_; }

 private:
  struct Placement {
    engine::Vec2 anchorMin, anchorMax, pivot, position, size;
    float radius = 0;
    float opacity = 1;
  };
  static Placement record(const engine::Widget& w);
  static void place(engine::Widget& w, const Placement& p, bool mirrored);

  std::vector<Placement> stickRecord_, mirroredRecord_;
  Look applied_;
};
