// The one walk over an object tree: `root` first, then each child's tree in child order.
// `visit(GameObject&)` returns whether to go below the object it was given. Children are read
// by position as the walk reaches them, so a visit may add to the lists; it must not remove.
// Parts of copies that wait to be made are passed by, unmade: nothing in them is active, and
// what they inherit (removal, surviving scene loads) they take from their parent when made.
#pragma once

#include "game_object.h"

namespace engine {

template <class Visit>
void walkTree(GameObject& root, Visit&& visit) {
  if (!visit(root)) return;
  const std::vector<ObjectRef>& kids = root.children();
  for (size_t i = 0; i < kids.size(); ++i)
    if (GameObject* k = kids[i].peek()) walkTree(*k, visit);
}

}  // namespace engine
