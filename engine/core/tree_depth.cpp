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
  int height = 0;
  std::vector<std::pair<const GameObject*, int>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [o, level] = stack.back();
    stack.pop_back();
    height = std::max(height, level);
    for (const ObjectRef& k : o->children()) {
      if (const GameObject* g = k.peek())
        stack.push_back({g, level + 1});
      else if (World* w = k.world())  // a part of a copy that waits: its plan knows its height
        height = std::max(height, level + WorldInternals::waitingHeight(*w, k.id()));
    }
  }
  return height;
}

std::string tooDeepMessage(const char* what, const std::string& name, const GameObject& parent) {
  return std::string("cannot ") + what + " " + jsonPreview(Json(name), 40) + " under " +
         jsonPreview(Json(parent.name()), 40) + " (level " + std::to_string(treeLevel(&parent)) +
         "): objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels";
}

}  // namespace engine
