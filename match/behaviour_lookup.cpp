/*
 * Finds a component by its kind's name, walking depth first from the world's roots, and can pass
 * it one named operation. Nothing is cached, so each call walks the objects again.
 */
#include "match/behaviour_lookup.h"

#include "engine/api/world.h"

namespace {
bool isKind(const engine::Component& c, std::string_view kind) {
  for (const engine::ComponentKind* k = &c.kind(); k; k = k->base())
    if (k->name() == kind) return true;
  return false;
}

engine::Component* search(engine::GameObject& o, std::string_view kind) {
  // An inactive object ends the walk for its whole subtree, since nothing below it is active in
  // the hierarchy.
  if (!o.activeInHierarchy()) return nullptr;
  // Own components come before the children's, so a parent's match wins.
  for (const auto& c : o.components())
    if (isKind(*c, kind)) return c.get();
  for (const engine::ObjectRef& child : o.children())
    if (engine::GameObject* g = child.get())
      if (engine::Component* c = search(*g, kind)) return c;
  return nullptr;
}
}  // namespace

engine::Component* findBehaviour(engine::World& world, std::string_view kind) {
  for (const engine::ObjectRef& root : world.roots())
    if (engine::GameObject* o = root.get())
      if (engine::Component* c = search(*o, kind)) return c;
  return nullptr;
}

void callBehaviour(engine::World& world, std::string_view kind, std::string_view operation,
                   const engine::Arg& arg) {
  if (engine::Component* c = findBehaviour(world, kind)) c->call(operation, arg);
}
