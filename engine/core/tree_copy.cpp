// Copies of object trees: the objects in tree order, then each component's values played onto
// its copy, from a template's prepared tapes or, for a live tree, recorded there and then.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/copy_tape.h"
#include "engine/core/data.h"
#include "engine/core/world_internals.h"

namespace engine::data {

namespace {

// The tree in the order copies are made: an object, then its children's trees in order. Listed
// without recursion, so a copy's depth is not bounded by the stack, and before anything is
// made, so a copy placed inside its own source copies the tree as it was.
struct Node {
  GameObject* source;
  size_t parent;  // index in the list; npos for the root
};
constexpr size_t npos = static_cast<size_t>(-1);

std::vector<Node> listTree(GameObject& root) {
  std::vector<Node> nodes;
  std::vector<Node> stack{{&root, npos}};
  while (!stack.empty()) {
    Node n = stack.back();
    stack.pop_back();
    nodes.push_back(n);
    const size_t self = nodes.size() - 1;
    const std::vector<ObjectRef>& kids = n.source->children();
    for (auto k = kids.rbegin(); k != kids.rend(); ++k)
      if (GameObject* g = k->get()) stack.push_back({g, self});
  }
  return nodes;
}

struct CopiedComponent {
  Component* from;
  Component* to;
  size_t tape;  // the source component's place in the tree's visiting order
};

ObjectRef copyObjects(World& world, const std::vector<Node>& nodes, ObjectRef parent,
                      std::map<ObjectId, ObjectRef>& remap, std::vector<CopiedComponent>& comps) {
  std::vector<ObjectRef> made(nodes.size());
  size_t visited = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    GameObject& src = *nodes[i].source;
    ObjectRef ref =
        world.create(src.name(), nodes[i].parent == npos ? parent : made[nodes[i].parent]);
    made[i] = ref;
    GameObject& o = *ref;
    remap[src.id()] = ref;
    o.setTag(src.tag());
    o.setLayer(src.layer());
    o.setLocalPosition(src.localPosition());
    o.setLocalRotation(src.localRotation());
    o.setLocalScale(src.localScale());
    if (!src.activeSelf()) o.setActive(false);
    WorldInternals::batchCreated(world, o);
    for (const auto& c : src.components()) {
      const size_t tape = visited++;
      Component* copy = o.addComponent(c->kind());
      if (!copy) continue;
      if (!c->enabled()) copy->setEnabled(false);
      comps.push_back({c.get(), copy, tape});
    }
  }
  return made.front();
}

}  // namespace

void prepareCopies(World& world, GameObject& templateRoot) {
  auto prepared = std::make_shared<PreparedCopy>();
  prepared->root = templateRoot.id();
  for (const Node& n : listTree(templateRoot))
    for (const auto& c : n.source->components()) {
      CopyRecorder w(prepared->tapes.emplace_back());
      c->visitFields(w);
    }
  WorldInternals::setPreparedCopy(world, std::move(prepared));
}

ObjectRef copyTree(World& world, GameObject& source, ObjectRef parent) {
  std::map<ObjectId, ObjectRef> remap;
  std::vector<CopiedComponent> comps;
  const std::vector<Node> nodes = listTree(source);
  // Held for the copy: loading a template that a field names must not drop it.
  const std::shared_ptr<const PreparedCopy> prepared = WorldInternals::preparedCopy(world, source);
  ObjectRef root = copyObjects(world, nodes, parent, remap, comps);
  CopyTape tape;
  for (const CopiedComponent& c : comps) {
    const CopyTape* values =
        prepared && c.tape < prepared->tapes.size() ? &prepared->tapes[c.tape] : nullptr;
    if (!values) {
      tape.clear();
      CopyRecorder w(tape);
      c.from->visitFields(w);
      values = &tape;
    }
    CopyPlayer r(world, *values, remap);
    c.to->visitFields(r);
  }
  return root;
}

}  // namespace engine::data
