// Parents and roots, and finding objects by name, path and tag.
#include <algorithm>

#include "engine/core/tree_walk.h"
#include "engine/core/world.h"

namespace engine {

// Reads the parent `o` still has, so it must run before the parent changes; attach is its mirror
// and reads the new one. A template root that is not in rootOrder_ leaves `list` null, and nothing
// is erased.
void World::detach(GameObject& o) {
  std::vector<ObjectRef>* list = nullptr;
  if (GameObject* p = o.parentObject())
    list = &p->children_;
  else if (!o.isTemplate_ ||
           std::find(rootOrder_.begin(), rootOrder_.end(), o.ref()) != rootOrder_.end())
    list = &rootOrder_;
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), o.ref());
  if (it != list->end()) list->erase(it);
}

void World::attach(GameObject& o) {
  if (GameObject* p = o.parentObject())
    p->children_.push_back(o.ref());
  else if (!o.isTemplate_)
    rootOrder_.push_back(o.ref());
}

// `fn` returns true to stop the walk.
template <class Fn>
void World::forEachLive(Fn&& fn) const {
  // Returning false to walkTree only skips what lies below an object, so this flag is what keeps
  // later siblings and roots from `fn`.
  bool stop = false;
  for (size_t i = 0; i < rootOrder_.size() && !stop; ++i)
    if (GameObject* root = rootOrder_[i].get())
      walkTree(*root, [&](GameObject& o) {
        if (!stop) stop = fn(o);
        return !stop;
      });
}

ObjectRef World::findByName(std::string_view name) const {
  ObjectRef found;
  forEachLive([&](GameObject& o) {
    // Inactive objects never match, and the first match in walk order wins because a filled
    // `found` ends the walk.
    if (o.activeInHierarchy() && o.name() == name) found = o.ref();
    return bool(found);
  });
  return found;
}

ObjectRef World::findByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // For "/A/B/C" the root "A" is looked up and "B/C" goes to its find; without a slash, npos makes
  // substr take the whole path.
  size_t slash = path.find('/');
  ObjectRef root = findAmong(rootOrder_, path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->find(path.substr(slash + 1));
}

ObjectRef World::findWithTag(std::string_view tag) const {
  ObjectRef found;
  forEachLive([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag() == tag) found = o.ref();
    return bool(found);
  });
  return found;
}

std::vector<ObjectRef> World::findAllWithTag(std::string_view tag) const {
  std::vector<ObjectRef> out;
  forEachLive([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag() == tag) out.push_back(o.ref());
    // Never stops the walk, so later matches are collected too, in walk order.
    return false;
  });
  return out;
}

std::vector<ObjectRef> World::roots() const { return rootOrder_; }

}  // namespace engine
