// The loaders' side of copies: a template's plan recorded once it is loaded, and whole copies.
#include "engine/core/copy_plan.h"
#include "engine/core/data.h"
#include "engine/core/world_internals.h"

namespace engine::data {

void prepareCopies(World& world, GameObject& templateRoot) {
  WorldInternals::setPreparedCopy(world, recordCopyPlan(templateRoot, world));
}

ObjectRef copyTree(World& world, GameObject& source, ObjectRef parent) {
  return WorldInternals::copyTree(world, source, parent, false);
}

}  // namespace engine::data
