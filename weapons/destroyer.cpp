#include "weapons/destroyer.h"

#include "engine/api/world.h"

ENGINE_REGISTER(Destroyer, engine::Component)

void Destroyer::update() {
  t += world().time().deltaTime;
  // Strictly more than one second: four 0.25 s frames are exactly 1.0 and keep it alive.
  if (t > 1.0f && !gameObject().isBeingRemoved()) world().destroy(object());
}
