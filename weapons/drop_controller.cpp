#include "weapons/drop_controller.h"

#include "engine/api/world.h"
#include "weapons/match_port.h"

ENGINE_REGISTER(DropController, engine::Component)

void DropController::describe(engine::KindBuilder<DropController>& k) {
  k.op("SelfDestroy", &DropController::SelfDestroy);
}

// The expiry waits in a timed routine, which ends with the object: a pickup taken earlier
// never lowers the count. One taken in the very frame its time runs out still expires in that
// frame, since its removal only takes effect at the frame's end (a delayed call would already
// be dropped for an object on its way out).
void DropController::awake() { startRoutine("Expiry", Expiry()); }

engine::Routine DropController::Expiry() {
  co_await engine::WaitForSeconds{kLifetime};
  SelfDestroy();
}

void DropController::SelfDestroy() {
  world().destroy(object());
  if (MatchPort* match = MatchPort::of(world())) match->pickupExpired();
}
