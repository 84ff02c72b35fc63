// The window's host activity and browser: the desktop stand-in host (stand-in advertisement
// screens, a rewarded video answered when it is dismissed), SDL's URL opener, and the
// publisher bridge made from its template when the content has one, so a window started on
// any scene has it (the Menu scene carries one too; the later of the two removes itself).
#pragma once

#include "engine/core/world.h"

void installDesktopHost(engine::World& world);
