#include "weapons/muzzle_flash.h"

#include "engine/api/world.h"

ENGINE_REGISTER(MuzzleFlash, engine::Component)

void MuzzleFlash::show() {
  engine::GameObject& self = gameObject();
  // A weapon that is not in hand shows nothing: routines cannot run on an inactive object.
  if (self.parentObject() && !self.parentObject()->activeInHierarchy()) return;
  self.setActive(true);
  stopRoutine("Hide");
  startRoutine("Hide", Hide());
}

engine::Routine MuzzleFlash::Hide() {
  co_await engine::WaitForSeconds{seconds};
  gameObject().setActive(false);
}
