// Activation: components coming alive (awake, enable) and going quiet (disable), as their
// objects are activated, deactivated, created in batches or switched on and off.
#include "engine/core/small_list.h"
#include "engine/core/tree_walk.h"
#include "engine/core/world.h"

namespace engine {

void World::bringUp(Component& c) {
  GameObject& o = c.gameObject();
  if (!o.activeInHierarchy()) return;
  ObjectRef keep = o.ref();
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // awake may have deactivated the object, or removed it at once (a scene unload).
  if (keep && o.activeInHierarchy()) enableComponent(c);
}

void World::componentAdded(Component& c) {
  kinds_.add(c);
  if (batchDepth_ == 0) bringUp(c);
}

void World::enableComponent(Component& c) {
  if (c.enableNotified_ || !c.enabled_ || !c.gameObject().activeInHierarchy()) return;
  c.enableNotified_ = true;
  if (c.updates_) updaters_.add(c);
  if (c.fixedUpdates_) fixedUpdaters_.add(c);
  if (!c.started_) pendingStart_.push_back({c.object(), &c});
  // Looked up each time rather than kept on every component: a few steps up the kind's bases.
  if (SystemHook hook = c.kind().systemHook()) hook(c, true);
  c.onEnable();
}

void World::disableComponent(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  updaters_.remove(c);
  fixedUpdaters_.remove(c);
  if (SystemHook hook = c.kind().systemHook()) hook(c, false);
  c.onDisable();
}

void World::setComponentEnabled(Component& c, bool enabled) {
  c.enabled_ = enabled;
  if (batchDepth_ > 0) return;
  if (enabled)
    bringUp(c);
  else
    disableComponent(c);
}

void World::wake(GameObject& o) {
  ObjectRef keep = o.ref();
  // Handlers may add components: walk by index over the count at the start.
  size_t n = o.components_.size();
  for (size_t i = 0; i < n && i < o.components_.size(); ++i) {
    if (!keep || !o.activeInHierarchy()) return;
    bringUp(*o.components_[i]);
  }
}

void World::sleep(GameObject& o) {
  for (auto& c : o.components_) {
    disableComponent(*c);
    scheduler_.stopAll(c.get());
  }
}

void World::refreshActivation(GameObject& root) {
  // What changed goes on the world's list above the entries of any refresh that is running
  // (handlers may activate and deactivate), and comes off after.
  const ListLevel level(activationChanges_);
  const size_t first = level.first();
  walkTree(root, [&](GameObject& o) {
    GameObject* p = o.parentObject();
    bool now = !o.isTemplate_ && o.activeSelf_ && (!p || p->activeInHierarchy_);
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      activationChanges_.push_back({o.ref(), now});
    }
    return true;
  });
  const size_t end = activationChanges_.size();
  if (batchDepth_ > 0) {
    for (size_t i = first; i < end; ++i)
      if (activationChanges_[i].woke) batchWake_.push_back(activationChanges_[i].object);
    return;
  }
  // Every object that went quiet first, then every one that woke, each in tree order.
  for (size_t i = first; i < end; ++i)
    if (!activationChanges_[i].woke)
      if (GameObject* o = activationChanges_[i].object.get()) sleep(*o);
  for (size_t i = first; i < end; ++i)
    if (activationChanges_[i].woke)
      if (GameObject* o = activationChanges_[i].object.get(); o && o->activeInHierarchy_) wake(*o);
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<ObjectRef> list = std::move(batchWake_);
  batchWake_.clear();
  for (auto& r : list)
    if (GameObject* o = r.get(); o && o->activeInHierarchy_) wake(*o);
}

void World::batchCreated(GameObject& o) {
  if (o.activeInHierarchy_) batchWake_.push_back(o.ref());
}

}  // namespace engine
