/*
 * Hands contacts of the sphere to the bot carrying it, and switches that sphere on or off when
 * there is one.
 */
#include "combat/detection_volume.h"

#include "combat/bot_controller.h"
#include "engine/api/world.h"

ENGINE_REGISTER(DetectionVolume, engine::Component)

engine::SphereCollider* DetectionVolume::sphere() const {
  return gameObject().getComponent<engine::SphereCollider>();
}

void DetectionVolume::setOn(bool on) {
  if (engine::SphereCollider* s = sphere()) s->setEnabled(on);
}

void DetectionVolume::onTriggerEnter(engine::Collider& other) {
  // The walk ends at the nearest bot above; with none, the contact is dropped.
  for (engine::GameObject* o = gameObject().parentObject(); o; o = o->parentObject())
    if (auto* bot = o->getComponent<BotController>()) {
      bot->onTriggerEnter(other);
      return;
    }
}
