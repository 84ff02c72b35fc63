/*
 * Keeps one process-wide list of systems, built on first use so that registrations during static
 * initialisation find it ready.
 */
#include "engine/core/world_systems.h"

namespace engine {

namespace {

std::vector<WorldSystem>& registered() {
  static std::vector<WorldSystem> systems;
  return systems;
}

}  // namespace

const std::vector<WorldSystem>& worldSystems() { return registered(); }

bool registerWorldSystem(WorldSystem system) {
  registered().push_back(system);
  return true;
}

}  // namespace engine
