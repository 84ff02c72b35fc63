// The desktop's host activity in a world: the stand-in host (stand-in advertisement screens, a
// rewarded video answered when it is dismissed) and the publisher bridge made from its template
// when the content has one, so a run started on any scene has it (the Menu scene carries one
// too; the later of the two removes itself). For a replay's playback the host is wrapped so
// that its replies give way to the recorded ones.
#pragma once

#include "engine/core/world.h"

namespace standin {

void installDesktopHost(engine::World& world, bool playback);

// The publisher bridge made from its template, when the content has one.
void instantiateBridge(engine::World& world);

}  // namespace standin
