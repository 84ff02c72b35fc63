// Parts of copies that wait to be made (World::instantiate): made when a handle to their top
// object first resolves, or dropped with their tree.
#include "engine/core/copy_plan.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"

namespace engine {

uint32_t World::addWaiting(WaitingPart part) {
  if (!freeWaiting_.empty()) {
    const uint32_t index = freeWaiting_.back();
    freeWaiting_.pop_back();
    waiting_[index] = std::move(part);
    return index;
  }
  waiting_.push_back(std::move(part));
  return static_cast<uint32_t>(waiting_.size() - 1);
}

const World::WaitingPart* World::waitingPart(ObjectId id) const {
  const uint32_t index = slots_.waitingPart(id);
  return index == ObjectSlots::kNoPart ? nullptr : &waiting_[index];
}

// Making a part changes no answer the world has given: the part is what the copy would have
// made, inactive and never woken, so resolving a handle stays a query.
GameObject* World::makeWaiting(ObjectId id) const {
  return const_cast<World*>(this)->makeWaitingNow(id);
}

GameObject* World::makeWaitingNow(ObjectId id) {
  const uint32_t index = slots_.waitingPart(id);
  WaitingPart part = std::move(waiting_[index]);
  waiting_[index] = {};
  freeWaiting_.push_back(index);
  const CopyPlan& plan = *part.plan;
  const CopyPlan::Node& top = plan.nodes[part.node];
  waitingObjects_ -= top.end - part.node;
  // A part goes with its parent's tree, so its parent is always there.
  GameObject* parent = slots_.resolve(part.parent);
  CopyBuild build{plan, true, false, part.serial, std::vector<ObjectId>(plan.nodes.size()), {}, {}};
  build.copies[part.node] = id;
  for (size_t k = 0; k < top.outside.size(); ++k) build.copies[top.outside[k]] = part.outside[k];
  makeNodes(build, part.node, id, parent);
  return slots_.resolve(id);
}

void World::dropWaiting(ObjectId id) {
  const uint32_t index = slots_.waitingPart(id);
  if (index == ObjectSlots::kNoPart) return;
  const WaitingPart& part = waiting_[index];
  waitingObjects_ -= part.plan->nodes[part.node].end - part.node;
  waiting_[index] = {};
  freeWaiting_.push_back(index);
  slots_.release(id.index);
}

const std::string* WorldInternals::waitingName(const World& w, ObjectId id) {
  const World::WaitingPart* part = w.waitingPart(id);
  return part ? part->plan->nodes[part->node].name : nullptr;
}

int WorldInternals::waitingHeight(const World& w, ObjectId id) {
  const World::WaitingPart* part = w.waitingPart(id);
  return part ? part->plan->nodes[part->node].height : 0;
}

}  // namespace engine
