// Creating objects in the slot table, resolving handles, requesting removal.
#include "engine/core/log.h"
#include "engine/core/tree_depth.h"
#include "engine/core/tree_walk.h"
#include "engine/core/world.h"

namespace engine {

ObjectRef World::create(std::string name, ObjectRef parent) {
  if (treeLevel(parent.get()) >= kMaxObjectDepth) {
    log().error(tooDeepMessage("create", name, *parent));
    return {};
  }
  ObjectId id = slots_.reserve();
  GameObject& o = slots_.make(id, *this, id, std::move(name));
  GameObject* p = parent.get();
  if (p) {
    o.parentObject_ = p;
    o.isTemplate_ = p->isTemplate_;
  }
  // Needs the parent and the template flag set above: they decide which list the object joins.
  attach(o);
  o.activeInHierarchy_ = !o.isTemplate_ && (!p || p->activeInHierarchy_);
  return o.ref();
}

ObjectRef World::createTemplateRoot(std::string name) {
  ObjectRef r = create(std::move(name));
  GameObject& o = *r;
  // create() put it in rootOrder_ as an ordinary active root; this takes it out again.
  detach(o);
  o.isTemplate_ = true;
  o.activeInHierarchy_ = false;
  o.persistent_ = true;
  templateRoots_.push_back(r);
  return r;
}

void World::destroy(ObjectRef object) {
  GameObject* o = object.get();
  if (!o || o->removing_ || o->isTemplate_) return;
  walkTree(*o, [](GameObject& g) {
    g.removing_ = true;
    return true;
  });
  // Only the top is marked as asked for, so refreshRemoval can clear removing_ on a child moved
  // out to a parent that stays.
  o->removalRequested_ = true;
  pendingRemoval_.push_back(object);
}

void World::refreshRemoval(GameObject& o) {
  walkTree(o, [](GameObject& g) {
    GameObject* p = g.parentObject();
    // Relies on parents being visited before their children, so that p->removing_ is already up to
    // date here.
    bool removing = g.removalRequested_ || (p && p->removing_);
    if (removing == g.removing_) return false;  // nothing changes below either
    g.removing_ = removing;
    return true;
  });
}

void World::destroyTemplate(ObjectRef root) {
  if (GameObject* o = root.get(); o && o->isTemplate_) removeNow(*o);
}

// Climbs to the root first, because unloadScene tests persistent_ on roots only.
void World::dontDestroyOnLoad(ObjectRef object) {
  GameObject* o = object.get();
  if (!o) return;
  while (o->parentObject()) o = o->parentObject();
  walkTree(*o, [](GameObject& g) {
    g.persistent_ = true;
    return true;
  });
}

}  // namespace engine
