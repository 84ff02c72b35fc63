// Include-check fixture: an engine header reached around the door, and a same-folder name.
#pragma once

#include "engine/core/world.h"
#include "upright.h"
