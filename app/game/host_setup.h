// The window's host activity and browser: the desktop stand-in host (stand-in advertisement
// screens, a rewarded video answered when it is dismissed), SDL's URL opener, and the
// publisher bridge made from its template when the content has one (on a phone it comes with
// the first scene of the build).
#pragma once

#include "engine/core/world.h"

void installDesktopHost(engine::World& world);
