// Finding another behaviour by its kind name at the moment of use (the analytics wrapper, the
// interstitial pacer), for kinds the match code does not link against. Only rare events use it.
#pragma once

#include <string_view>

#include "engine/api/world.h"

namespace engine {
class World;
}

// The first behaviour of that kind (or of a kind derived from it) on an object active in the
// hierarchy; null when there is none.
engine::Component* findBehaviour(engine::World& world, std::string_view kind);
// Calls the named operation on that behaviour, if there is one.
void callBehaviour(engine::World& world, std::string_view kind, std::string_view operation,
                   const engine::Arg& arg = {});
