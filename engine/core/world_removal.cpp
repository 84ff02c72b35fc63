// Removal at the end of the frame: disable and removal handlers, then the slots are freed and
// every handle to the tree goes empty.
#include <algorithm>

#include "engine/core/tree_walk.h"
#include "engine/core/world.h"

namespace engine {

void World::processRemovals() {
  // Removal handlers may ask for more removals; they go in the same end of frame.
  for (int round = 0; !pendingRemoval_.empty(); ++round) {
    if (round == kRemovalPassCap) {
      for (auto& r : pendingRemoval_)
        if (GameObject* o = r.get()) logLeftover("removal", kRemovalPassCap, *o);
      return;  // the rest go at the end of the next frame
    }
    std::vector<ObjectRef> list = std::move(pendingRemoval_);
    pendingRemoval_.clear();
    for (auto& r : list)
      if (GameObject* o = r.get()) removeNow(*o);
  }
}

void World::removeNow(GameObject& root) {
  std::vector<GameObject*> tree;
  walkTree(root, [&](GameObject& g) {
    g.removing_ = true;
    tree.push_back(&g);
    return true;
  });
  ObjectRef rootRef = root.ref();
  for (GameObject* g : tree)
    for (auto& c : g->components_) disableComponent(*c);
  for (GameObject* g : tree)
    for (auto& c : g->components_)
      if (c->awoken_) c->onDestroy();
  // Handlers above may have removed this tree already (a nested unload).
  if (!rootRef) return;
  // They may also have made waiting parts of it: those go too, never woken. What still waits
  // goes unmade.
  tree.clear();
  std::vector<ObjectId> waiting;
  walkTree(root, [&](GameObject& g) {
    g.removing_ = true;
    tree.push_back(&g);
    for (const ObjectRef& k : g.children_)
      if (slots_.waitingPart(k.id()) != ObjectSlots::kNoPart) waiting.push_back(k.id());
    return true;
  });
  for (GameObject* g : tree)
    for (auto& c : g->components_) {
      scheduler_.stopAll(c.get());
      scheduler_.cancelInvokes(c.get());
      kinds_.remove(*c);
    }
  detach(root);
  if (root.isTemplate_) {
    std::erase(templateRoots_, root.ref());
    // Copies may have parts waiting on the template's plan.
    if (auto it = preparedCopies_.find(root.id_.index); it != preparedCopies_.end()) {
      retiredPlans_.push_back(std::move(it->second));
      preparedCopies_.erase(it);
    }
  }
  for (const ObjectId& id : waiting) dropWaiting(id);
  // Deepest first, so the children still alive when their parent goes are those the handlers
  // put in later: they lose their parent (their handle to it reads empty from now on).
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    for (const ObjectRef& c : (*it)->children_)
      if (GameObject* child = c.peek()) child->parentObject_ = nullptr;
    slots_.release((*it)->id_.index);
  }
}

void World::compactLoops() {
  updaters_.compact();
  fixedUpdaters_.compact();
}

}  // namespace engine
