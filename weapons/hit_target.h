// What a projectile or a blast needs to know of the combatant it meets to count the hit: whether
// it is dead (before the hit: a hit on the dead does no damage; after: this hit killed it) and
// when the first hit of its life landed. The base combatant (combat/) implements it.
#pragma once

#include <optional>

class HitTarget {
 public:
  virtual bool isDead() const = 0;
  // Game time of the first damage record it received alive; none before that.
  virtual std::optional<double> firstHitTime() const = 0;

 protected:
  ~HitTarget() = default;
};
