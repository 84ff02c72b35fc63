// Systems every world has from its creation. A layer above the core registers the ones it makes
// (ENGINE_WORLD_SYSTEM, in one of its source files, as a kind registers itself), and each new
// world makes one of each, in registration order; the world then runs them at their points of
// the frame (System, world.h) without knowing what they are. The interface layer's input
// routing is one: it must hear every frame's input whether or not a screen has widgets.
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

class System;
class World;

struct WorldSystem {
  std::type_index type;
  std::unique_ptr<System> (*make)(World&);
};

// Every registered system, in registration order.
const std::vector<WorldSystem>& worldSystems();
// Adds one; true, so that a registration can initialise a constant.
bool registerWorldSystem(WorldSystem system);

}  // namespace engine

// In one source file: every world gets a `Type`, made with the world.
#define ENGINE_WORLD_SYSTEM(Type)                                                         \
  [[maybe_unused]] static const bool kWorldSystem_##Type = ::engine::registerWorldSystem( \
      {typeid(Type), [](::engine::World& w) -> std::unique_ptr<::engine::System> {        \
         return std::make_unique<Type>(w);                                                \
       }});
