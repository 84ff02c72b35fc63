/*
 * Turns a registered kind name into a live component by walking the scene's trees and comparing
 * the name along each component's chain of base kinds. Nothing is cached, so every lookup pays for
 * its own walk and sees the hierarchy as it stands at that moment.
 */
#include "engine/core/behaviour_lookup.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
Component* search(GameObject& o, std::string_view kind) {
  if (!o.activeInHierarchy()) return nullptr;
  if (Component* c = componentOfKind(o, kind)) return c;
  // peek leaves a child that is not yet made unmade; such parts are inactive, so the walk would
  // skip them anyway.
  for (const ObjectRef& child : o.children())
    if (GameObject* g = child.peek())
      if (Component* c = search(*g, kind)) return c;
  return nullptr;
}
}  // namespace

bool isKind(const Component& c, std::string_view kind) {
  for (const ComponentKind* k = &c.kind(); k; k = k->base())
    if (k->name() == kind) return true;
  return false;
}

Component* componentOfKind(GameObject& o, std::string_view kind) {
  for (const auto& c : o.components())
    if (isKind(*c, kind)) return c.get();
  return nullptr;
}

Component* findBehaviour(World& world, std::string_view kind) {
  for (const ObjectRef& root : world.roots())
    if (GameObject* o = root.get())
      if (Component* c = search(*o, kind)) return c;
  return nullptr;
}

bool callBehaviour(World& world, std::string_view kind, std::string_view operation,
                   const Arg& arg) {
  Component* c = findBehaviour(world, kind);
  return c && c->call(operation, arg);
}

}  // namespace engine
