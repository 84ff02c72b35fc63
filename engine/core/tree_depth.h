// How deep object trees go. The engine walks trees recursively (activation, removal, drawing,
// lookups), so every way a tree grows keeps it at most kMaxObjectDepth levels deep: the loader
// refuses deeper data, and at run time a copy or a new parent that would go past the limit is
// refused and logged (World::create, World::instantiate, GameObject::setParent).
#pragma once

#include <string>

#include "game_object.h"

namespace engine {

// Levels of objects in one tree, a root being level 1.
inline constexpr int kMaxObjectDepth = 256;

// Level of an object in its tree: 1 for a root, 0 for none. Walks up without recursion.
int treeLevel(const GameObject* object);
// Levels of the tree under (and including) `root`, walked depth first (a tree is kept within
// kMaxObjectDepth levels).
int treeHeight(const GameObject& root);
// The log line for a refused growth: `what` ("copy", "put") the object named `name` under
// `parent`. Names are quoted in part only: a deep path of long names would be a long line.
std::string tooDeepMessage(const char* what, const std::string& name, const GameObject& parent);

}  // namespace engine
