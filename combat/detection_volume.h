// A bot's detection sphere. Layers belong to objects, so the sphere sits on a child of the bot
// (its own layer, meeting combatant bodies only) and hands its contacts to the bot's controller
// as contacts of the bot's own trigger volume.
#pragma once

#include "engine/api/physics.h"
#include "engine/api/world.h"

class DetectionVolume : public engine::Component {
  ENGINE_KIND(DetectionVolume)
 public:
  template <class A>
  void fields(A&) {}

  // The sphere on this object; switching it off and on again re-reports what lies inside.
  engine::SphereCollider* sphere() const;
  void setOn(bool on);

  void onTriggerEnter(engine::Collider& other) override;
};
