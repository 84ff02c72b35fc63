#include "engine/core/copy_plan.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/world_internals.h"

namespace engine {

namespace {

uint64_t key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.gen; }

// The tree in the order copies are made. Listed without recursion, so a copy's depth is not
// bounded by the stack, and before anything is made, so a copy placed inside its own source
// copies the tree as it was.
void listNodes(GameObject& root, World& world, std::vector<GameObject*>& objects, CopyPlan& plan) {
  std::vector<std::pair<GameObject*, uint32_t>> stack{{&root, CopyPlan::kNoParent}};
  while (!stack.empty()) {
    auto [o, parent] = stack.back();
    stack.pop_back();
    const auto self = static_cast<uint32_t>(objects.size());
    objects.push_back(o);
    CopyPlan::Node& n = plan.nodes.emplace_back();
    n.parent = parent;
    n.name = &WorldInternals::keepText(world, o->name());
    n.tag = &WorldInternals::keepText(world, o->tag());
    n.layer = o->layer();
    n.activeSelf = o->activeSelf();
    n.position = o->localPosition();
    n.rotation = o->localRotation();
    n.scale = o->localScale();
    const std::vector<ObjectRef>& kids = o->children();
    for (auto k = kids.rbegin(); k != kids.rend(); ++k)
      if (GameObject* g = k->get()) stack.push_back({g, self});
  }
}

// Sizes of every node's tree, from the leaves up (a parent is always listed before its
// children).
void measureTrees(CopyPlan& plan) {
  std::vector<uint32_t> size(plan.nodes.size(), 1);
  for (size_t i = plan.nodes.size(); i-- > 0;) {
    CopyPlan::Node& n = plan.nodes[i];
    n.treeParts += n.partCount;
    n.end = static_cast<uint32_t>(i) + size[i];
    if (n.parent == CopyPlan::kNoParent) continue;
    CopyPlan::Node& p = plan.nodes[n.parent];
    ++p.childCount;
    size[n.parent] += size[i];
    p.treeParts += n.treeParts;
    p.height = std::max(p.height, n.height + 1);
  }
}

// A reference one component of the tree makes to a node of it.
struct Mention {
  uint32_t from;  // the node whose component holds the value
  uint32_t to;
  bool component;  // a component reference (needs the node's components made)
};

}  // namespace

std::shared_ptr<CopyPlan> recordCopyPlan(GameObject& root, World& world) {
  auto plan = std::make_shared<CopyPlan>();
  plan->root = root.id();
  std::vector<GameObject*> objects;
  listNodes(root, world, objects, *plan);

  std::unordered_map<uint64_t, uint32_t> nodeOf;
  for (size_t i = 0; i < objects.size(); ++i)
    nodeOf[key(objects[i]->id())] = static_cast<uint32_t>(i);
  std::vector<Mention> mentions;
  std::vector<uint32_t> templates;  // nodes whose values name a template
  auto mention = [&](CopiedObject& o, uint32_t from, bool component) {
    if (!o.id.index) return;
    auto it = nodeOf.find(key(o.id));
    // Another world's object may share index and generation with one of this tree.
    if (it == nodeOf.end() || objects[it->second]->id() != o.id) return;
    o.node = it->second;
    mentions.push_back({from, o.node, component});
  };
  for (size_t i = 0; i < objects.size(); ++i) {
    CopyPlan::Node& n = plan->nodes[i];
    n.firstPart = static_cast<uint32_t>(plan->parts.size());
    for (const auto& c : objects[i]->components()) {
      CopyPlan::Part& part = plan->parts.emplace_back();
      part.kind = &c->kind();
      part.enabled = c->enabled();
      CopyRecorder recorder(part.tape);
      c->visitFields(recorder);
      const auto from = static_cast<uint32_t>(i);
      for (CopiedValue& v : part.tape) {
        if (auto* o = std::get_if<CopiedObject>(&v)) mention(*o, from, false);
        if (auto* r = std::get_if<CopiedComponentRef>(&v)) mention(r->object, from, true);
        if (auto* t = std::get_if<CopiedTemplate>(&v); t && !t->name.empty())
          templates.push_back(from);
      }
    }
    n.partCount = static_cast<uint32_t>(plan->parts.size()) - n.firstPart;
  }
  measureTrees(*plan);

  // Which inactive parts may wait. `within(n, m)`: node m lies in n's tree.
  std::vector<CopyPlan::Node>& nodes = plan->nodes;
  auto within = [&](uint32_t n, uint32_t m) { return m >= n && m < nodes[n].end; };
  std::vector<char> refused(nodes.size(), 0);
  for (uint32_t t : templates)
    for (uint32_t n = t; n != CopyPlan::kNoParent; n = nodes[n].parent) refused[n] = 1;
  for (const Mention& m : mentions) {
    // Every tree that holds the target but not the holder of the value is named from outside:
    // it cannot wait unless the value is a plain reference to its top object.
    for (uint32_t n = m.to; n != CopyPlan::kNoParent && !within(n, m.from); n = nodes[n].parent)
      if (n != m.to || m.component) refused[n] = 1;
    // Every tree that holds the holder but not the target keeps the target's copy at hand.
    for (uint32_t n = m.from; n != CopyPlan::kNoParent && !within(n, m.to); n = nodes[n].parent)
      nodes[n].outside.push_back(m.to);
  }
  for (uint32_t n = 1; n < nodes.size(); ++n) {
    CopyPlan::Node& node = nodes[n];
    node.mayWait = !node.activeSelf && !refused[n];
    std::vector<uint32_t>& out = node.outside;
    if (!node.mayWait) {
      out.clear();
      out.shrink_to_fit();
      continue;
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    out.shrink_to_fit();
  }
  nodes.front().outside.clear();
  return plan;
}

}  // namespace engine
