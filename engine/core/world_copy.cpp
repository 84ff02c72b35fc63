// Copies of object trees (templates and live objects) at a placement, made from a copy plan
// (engine/core/copy_plan.h).
#include "engine/core/copy_plan.h"
#include "engine/core/copy_tape.h"
#include "engine/core/data.h"
#include "engine/core/log.h"
#include "engine/core/tree_depth.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"

namespace engine {

// Builds copies of object trees by replaying a recorded plan. instantiate checks the depth and
// opens a batch, copyTree finds the template's stored plan or records one on the spot, and
// makeNodes creates the objects and components in plan order, then plays their field values. The
// batch holds back awake and enable handlers until the copy has its values and placement. Waiting
// parts keep a bare pointer to their plan, so only a plan the world stores may leave any.
void WorldInternals::setPreparedCopy(World& w, std::shared_ptr<const CopyPlan> p) {
  w.preparedCopies_[p->root.index] = std::move(p);
}

// The map is keyed by slot index alone, and a slot can pass to another object; comparing the whole
// id keeps a stale plan from being used for it.
std::shared_ptr<const CopyPlan> World::preparedCopy(const GameObject& templateRoot) const {
  auto it = preparedCopies_.find(templateRoot.id().index);
  if (it == preparedCopies_.end() || it->second->root != templateRoot.id()) return nullptr;
  return it->second;
}

ObjectRef WorldInternals::copyTree(World& w, GameObject& source, ObjectRef parent, bool mayWait) {
  // Held for the copy: loading a template that a field names must not drop it.
  std::shared_ptr<const CopyPlan> plan = w.preparedCopy(source);
  // This plan dies with the statement, so no part may wait on it.
  if (!plan) return w.copyTree(*recordCopyPlan(source, w), parent, false);
  // Parts of a copy under a template stay whole: a template is copied from as it stands.
  GameObject* p = parent.get();
  return w.copyTree(*plan, parent, mayWait && !(p && p->isTemplate()));
}

ObjectRef World::copyTree(const CopyPlan& plan, ObjectRef parent, bool mayWait) {
  // Serial numbers for the whole tree are set aside at once, so a part made later still sorts
  // where a full copy would have put it.
  CopyBuild build{plan,
                  mayWait,
                  true,
                  kinds_.reserve(plan.nodes.front().treeParts),
                  std::vector<ObjectId>(plan.nodes.size()),
                  {},
                  {}};
  const ObjectId root = slots_.reserve();
  makeNodes(build, 0, root, parent.get());
  return ObjectRef(root);
}

// Nodes lie parent first, with `end` one past a node's subtree. If node 2 has end 5 and waits,
// waitingObjects_ grows by 3 and the loop goes on at 5.
void World::makeNodes(CopyBuild& b, uint32_t first, ObjectId firstId, GameObject* parent) {
  const CopyPlan& plan = b.plan;
  for (uint32_t n = first; n < plan.nodes[first].end;) {
    const CopyPlan::Node& node = plan.nodes[n];
    GameObject* p = n == first ? parent : slots_.resolve(b.copies[node.parent]);
    if (n != first && b.leaveWaiting && node.mayWait) {
      const ObjectId id = slots_.reserve();
      WaitingPart w;
      w.plan = &plan;
      w.parent = p->id();
      w.node = n;
      w.serial = b.serial;
      const uint32_t index = addWaiting(std::move(w));
      slots_.wait(id, index);
      // Skips the numbers the waiting part will use: with serial 10 and 4 components in it, the
      // next one made here takes 14.
      b.serial += node.treeParts;
      waitingObjects_ += node.end - n;
      b.copies[n] = id;
      b.waiting.push_back(index);
      p->children_.push_back(ObjectRef(id));
      n = node.end;
      continue;
    }
    const ObjectId id = n == first ? firstId : slots_.reserve();
    GameObject& o = slots_.make(id, id, *node.name, *node.tag);
    b.copies[n] = id;
    if (p) {
      o.parentObject_ = p;
      o.isTemplate_ = p->isTemplate_;
    }
    if (!b.newCopy) {
      // Made late, it takes what the rest of its tree took meanwhile.
      o.persistent_ = p->persistent_;
      o.removing_ = p->removing_;
    }
    // The top object of a waiting part already holds its place among its siblings.
    if (n != first || b.newCopy) attach(o);
    o.layer_ = node.layer;
    o.setLocalPosition(node.position);
    o.setLocalRotation(node.rotation);
    o.setLocalScale(node.scale);
    o.activeSelf_ = node.activeSelf;
    // Parents are made before their children, so the parent's flag is already settled here.
    o.activeInHierarchy_ = !o.isTemplate_ && o.activeSelf_ && (!p || p->activeInHierarchy_);
    batchCreated(o);
    o.children_.reserve(node.childCount);
    o.components_.reserve(node.partCount);
    for (uint32_t i = node.firstPart; i < node.firstPart + node.partCount; ++i) {
      const CopyPlan::Part& part = plan.parts[i];
      std::unique_ptr<Component> c = part.kind->create();
      if (!c) continue;
      Component& raw = *c;
      raw.owner_ = &o;
      raw.enabled_ = part.enabled;
      o.components_.push_back(std::move(c));
      kinds_.add(raw, b.serial++);
      if (batchDepth_ == 0) bringUp(raw);
      b.made.push_back({i, &raw});
    }
    ++n;
  }
  // Done after the loop because a waiting part may refer to nodes later in the plan, whose ids
  // were not known when it was set aside.
  for (uint32_t index : b.waiting) {
    WaitingPart& w = waiting_[index];
    const std::vector<uint32_t>& outside = plan.nodes[w.node].outside;
    if (outside.empty()) continue;
    w.outside = std::make_unique<ObjectId[]>(outside.size());
    for (size_t k = 0; k < outside.size(); ++k) w.outside[k] = b.copies[outside[k]];
  }
  // Values last: references among the new objects need them all.
  for (auto [part, c] : b.made) {
    CopyPlayer player(*this, plan.parts[part].tape, b.copies);
    c->visitFields(player);
  }
}

ObjectRef World::instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                             ObjectRef parent) {
  return instantiate(source.root, position, rotation, parent);
}

ObjectRef World::instantiate(const TemplateRef& source) {
  GameObject* s = source.root.get();
  if (!s) return {};
  // Without a parent, the root's local placement is also its world placement.
  return instantiate(source.root, s->localPosition(), s->localRotation(), {});
}

ObjectRef World::instantiate(ObjectRef source, Vec3 position, Quat rotation, ObjectRef parent) {
  if (!source) return {};
  // Checked before anything is made, so a refusal leaves no partial tree. A parent at level 5 and
  // a source of height 3 give 8 to hold against the limit.
  if (parent && treeLevel(parent.get()) + treeHeight(*source) > kMaxObjectDepth) {
    log().error(tooDeepMessage("copy", source->name(), *parent));
    return {};
  }
  beginBatch();
  ObjectRef copy;
  try {
    copy = WorldInternals::copyTree(*this, *source, parent, true);
  } catch (...) {
    // Without this the batch depth would stay above zero and objects made later would never wake.
    endBatch();
    throw;
  }
  if (GameObject* c = copy.get()) {
    c->setPosition(position);
    c->setRotation(rotation);
  }
  // Handlers run here if this is the outermost batch; inside another, they wait for that one to
  // end.
  endBatch();
  return copy;
}

}  // namespace engine
