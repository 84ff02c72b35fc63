// Include-check fixture: an engine header reached around the door (by its root name and by
// climbing out of the game's folder), and a same-folder name that is no file.
#pragma once

#include "engine/core/world.h"
#include "upright.h"
#include "../engine/core/world.h"
