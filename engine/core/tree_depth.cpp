#include "engine/core/tree_depth.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/json_text.h"
#include "engine/core/world_internals.h"

namespace engine {

int treeLevel(const GameObject* object) {
  int level = 0;
  for (const GameObject* o = object; o; o = o->parentObject()) ++level;
  return level;
}

int treeHeight(const GameObject& root) {
  // Depth first without a list of its own: trees are kept within kMaxObjectDepth levels, and
  // a reparented leaf (a projectile coming home) is answered at once.
  int height = 1;
  for (const ObjectRef& k : root.children()) {
    if (const GameObject* g = k.peek())
      height = std::max(height, 1 + treeHeight(*g));
    else if (World* w = k.world())  // a part of a copy that waits: its plan knows its height
      height = std::max(height, 1 + WorldInternals::waitingHeight(*w, k.id()));
  }
  return height;
}

std::string tooDeepMessage(const char* what, const std::string& name, const GameObject& parent) {
  return std::string("cannot ") + what + " " + jsonPreview(Json(name), 40) + " under " +
         jsonPreview(Json(parent.name()), 40) + " (level " + std::to_string(treeLevel(&parent)) +
         "): objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels";
}

}  // namespace engine
