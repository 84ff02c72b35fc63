/*
 * Supplies the game version that replays carry, fixed when the program is built.
 */
#include "engine/replay/replay.h"

#ifndef ARENA_GAME_VERSION
#define ARENA_GAME_VERSION "unversioned"
#endif

namespace engine {

const char* gameVersion() { return ARENA_GAME_VERSION; }

}  // namespace engine
