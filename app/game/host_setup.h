// The window's host activity and browser: the desktop stand-in host with the publisher bridge
// (platform/standin/desktop_setup.h) and SDL's URL opener. A playback opens no browser: what
// the browser answers never reaches the game's state, and a replay should not open pages.
#pragma once

#include "engine/core/world.h"

void installWindowHost(engine::World& world, bool playback);
