// What a copy of an object tree is made from: the tree's objects in the order copies are made
// (an object, then its children's trees in order), each with all a copy takes from it (name,
// tag, layer, placement, own active flag, and its components' kinds, enabled flags and field
// values). A template's plan is recorded once, when it is loaded, and serves every copy of it; a
// live tree's is recorded for the one copy being made.
//
// The plan also says which parts of the tree may wait: an object inactive in the tree (not the
// root), with everything below it, whose values name no template, and whose objects and
// components nothing else in the tree names, except its top object by a plain object reference.
// A copy may leave such a part unmade until it is first reached (World::instantiate).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../math/quat.h"
#include "../math/vec.h"
#include "copy_tape.h"
#include "handle.h"

namespace engine {

class Component;
class ComponentKind;
class GameObject;
class World;

struct CopyPlan {
  static constexpr uint32_t kNoParent = UINT32_MAX;

  struct Node {
    uint32_t parent = kNoParent;  // index in `nodes`
    uint32_t end = 0;             // one past the last node of its tree
    uint32_t firstPart = 0;       // its components: parts[firstPart .. firstPart + partCount)
    uint32_t partCount = 0;
    uint32_t treeParts = 0;  // components in its tree, itself included
    uint32_t childCount = 0;
    int height = 1;                     // levels of its tree, itself being one
    const std::string* name = nullptr;  // the world's own copies of the texts
    const std::string* tag = nullptr;
    int layer = 0;
    bool activeSelf = true;
    bool mayWait = false;
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    // For a part that may wait: the nodes outside its tree that its values name, in order.
    std::vector<uint32_t> outside;
  };

  struct Part {
    const ComponentKind* kind = nullptr;
    bool enabled = true;
    CopyTape tape;
  };

  ObjectId root;  // the source tree's root
  std::vector<Node> nodes;
  std::vector<Part> parts;  // every component, in the order the nodes list them
};

// The plan of the tree under `root` as it stands now, for copies into `world` (which keeps
// the plan's texts; the tree may be another world's).
std::shared_ptr<CopyPlan> recordCopyPlan(GameObject& root, World& world);

// One run of making a plan's nodes (World::makeNodes): a new copy, or a waiting part of one.
struct CopyBuild {
  const CopyPlan& plan;
  bool leaveWaiting;
  bool newCopy;                                       // a new copy (else a waiting part being made)
  uint64_t serial;                                    // the next component's serial number
  std::vector<ObjectId> copies;                       // each node's copy, as far as made
  std::vector<std::pair<uint32_t, Component*>> made;  // components made, by their plan part
  std::vector<uint32_t> waiting;                      // parts left waiting here
};

}  // namespace engine
