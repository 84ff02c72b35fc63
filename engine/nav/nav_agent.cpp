/*
 * Ties the agent component to the navigation system: enabling registers it, disabling or
 * destruction removes it, and path calls go through navigation_ while that is set. The path state
 * itself lives in motion_.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/world.h"
#include "engine/core/world_internals.h"
#include "engine/nav/navigation.h"

namespace engine {

ENGINE_REGISTER(NavMeshAgent, Component)

NavMeshAgent::~NavMeshAgent() {
  // A world tearing down drops its objects without onDisable.
  if (navigation_) navigation_->remove(this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
  // Kept even when the request fails, because placing a walking agent reads it to ask again.
  destination_ = target;
  return navigation_ && navigation_->requestPath(this, target);
}

float NavMeshAgent::remainingDistance() const {
  if (!motion_.hasPath()) return 0;
  // The measured length is cached, so repeated reads cost one measurement until a new estimate is
  // stored.
  if (!motion_.remainingExact() && navigation_)
    motion_.settleRemaining(navigation_->exactRemaining(*this));
  return motion_.remaining();
}

void NavMeshAgent::resetPath() {
  if (navigation_)
    navigation_->resetPath(this);
  else
    clearPathState();
}

void NavMeshAgent::clearPathState() {
  // The path state is the motion rules' own.
  motion_.reset();
}

void NavMeshAgent::describe(KindBuilder<NavMeshAgent>& k) {
  k.systemHook<&NavMeshAgent::joinNavigation>();
}

void NavMeshAgent::joinNavigation(NavMeshAgent& a, bool enabled) {
  if (enabled)
    WorldInternals::system<Navigation>(a.world()).add(&a);
  else if (a.navigation_)
    a.navigation_->remove(&a);
}

}  // namespace engine
