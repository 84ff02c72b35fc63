// The engine's services, reached through the component's world(): the log (with its global
// off switch), the shared seedable random generator (integer ranges exclude the top, float
// ranges include both ends), one-shot sounds at a point and the global volume, the settings
// store (text key to int32 or text; every write is durable when it returns, except that the
// writes made while an engine::Store::Batch lives reach the file together, in one write, when
// the outermost one ends: an operation that changes several keys holds one), the virtual input
// (named axes in -1..1, keys down for one frame), the screen size, and the application's quit
// request. None of them throws to the game: a failure is logged and changes nothing.
#pragma once

#include "../core/audio.h"
#include "../core/input.h"
#include "../core/log.h"
#include "../core/random.h"
#include "../core/store.h"
#include "../services/application.h"
