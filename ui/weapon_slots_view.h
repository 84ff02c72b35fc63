// The match screen's three weapon slots: each slot's label names the weapon it holds (empty
// for a free slot) and the slot with the weapon in hand is marked by its tint. Read every frame
// from the human player's combatant; with none alive every slot shows empty and unmarked.
#pragma once

#include <vector>

#include "engine/api/math.h"
#include "engine/api/widgets.h"
#include "engine/api/world.h"

class WeaponSlotsView : public engine::Component {
  ENGINE_KIND(WeaponSlotsView)
 public:
  std::vector<engine::Ref<engine::Text>> labels;   // one per slot
  std::vector<engine::Ref<engine::Image>> frames;  // one per slot, tinted
  engine::Color inHand{1, 0.8f, 0.2f, 0.95f};
  engine::Color carried{0.15f, 0.15f, 0.18f, 0.7f};

  template <class A>
  void fields(A& a) {
    a("labels", labels);
    a("frames", frames);
    a("inHand", inHand);
    a("carried", carried);
  }
  void update() override;
};
