/*
 * Sets the agent going once, at start; an object without a NavMeshAgent does nothing.
 */
#include "app/driver/probes/walker.h"

#include "engine/api/navigation.h"
#include "engine/api/world.h"

ENGINE_REGISTER(Walker, engine::Component)

void Walker::start() {
  if (auto* agent = gameObject().getComponent<engine::NavMeshAgent>())
    agent->setDestination(target);
}
