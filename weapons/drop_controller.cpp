#include "weapons/drop_controller.h"

#include <limits>

#include "engine/api/world.h"
#include "match/gm.h"

ENGINE_REGISTER(DropController, engine::Component)

void DropController::describe(engine::KindBuilder<DropController>& k) {
  k.op("SelfDestroy", &DropController::SelfDestroy);
}

// A delayed call dies with its object, so a pickup that was taken never lowers the count.
void DropController::awake() { invoke("SelfDestroy", kLifetime); }

void DropController::SelfDestroy() {
  world().destroy(object());
  if (GM* gm = GM::Find(world()))
    if (gm->dropsCount > std::numeric_limits<int32_t>::min()) --gm->dropsCount;
}
