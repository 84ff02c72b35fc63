// The game's singletons, one per kind in each world, reached through world().singletons() afresh
// at each use and never held across frames:
//   GM* gm = world().singletons().find<GM>();               // found by kind, cached until gone
//   world().singletons().enrol(*this);                       // the first to register wins
//   Bridge* b = world().singletons().registered<Bridge>();   // null once its object is gone
// A kind keeps to one of the two rules. Answers are null when there is no such component, and
// a component of another world is never answered. Each rule is stated in
// engine/core/singletons.h.
#pragma once

#include "../core/singletons.h"
