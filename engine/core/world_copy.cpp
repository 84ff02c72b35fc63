// Copies of object trees (templates and live objects) at a placement.
#include "engine/core/copy_tape.h"
#include "engine/core/data.h"
#include "engine/core/log.h"
#include "engine/core/tree_depth.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"

namespace engine {

void WorldInternals::setPreparedCopy(World& w, std::shared_ptr<const PreparedCopy> p) {
  w.preparedCopies_[p->root.index] = std::move(p);
}

std::shared_ptr<const PreparedCopy> World::preparedCopy(const GameObject& templateRoot) const {
  auto it = preparedCopies_.find(templateRoot.id().index);
  if (it == preparedCopies_.end() || it->second->root != templateRoot.id()) return nullptr;
  return it->second;
}

ObjectRef World::instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                             ObjectRef parent) {
  return instantiate(source.root, position, rotation, parent);
}

ObjectRef World::instantiate(const TemplateRef& source) {
  GameObject* s = source.root.get();
  if (!s) return {};
  return instantiate(source.root, s->localPosition(), s->localRotation(), {});
}

ObjectRef World::instantiate(ObjectRef source, Vec3 position, Quat rotation, ObjectRef parent) {
  if (!source) return {};
  if (parent && treeLevel(parent.get()) + treeHeight(*source) > kMaxObjectDepth) {
    log().error(tooDeepMessage("copy", source->name(), *parent));
    return {};
  }
  beginBatch();
  ObjectRef copy;
  try {
    copy = data::copyTree(*this, *source, parent);
  } catch (...) {
    endBatch();
    throw;
  }
  if (GameObject* c = copy.get()) {
    c->setPosition(position);
    c->setRotation(rotation);
  }
  endBatch();
  return copy;
}

}  // namespace engine
