// Finding a behaviour by its registered kind name at the moment of use, for code that does not
// link against that kind (the match manager calling the analytics wrapper or the interstitial
// pacer) and for the driver's lines.
#pragma once

#include <string_view>

#include "component.h"

namespace engine {

class GameObject;
class World;

// Whether the component's kind, or one of its bases, is registered under that name.
bool isKind(const Component& c, std::string_view kind);
// The object's first component of that kind; null when it has none.
Component* componentOfKind(GameObject& o, std::string_view kind);
// The first behaviour of that kind on an object active in the hierarchy: scene roots in order,
// each tree depth first. Null when there is none.
Component* findBehaviour(World& world, std::string_view kind);
// Calls the named operation on that behaviour. False when there is no such behaviour or it has
// no operation of that name: the caller decides whether that matters.
bool callBehaviour(World& world, std::string_view kind, std::string_view operation,
                   const Arg& arg = {});

}  // namespace engine
