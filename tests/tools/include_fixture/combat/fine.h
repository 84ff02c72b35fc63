// Include-check fixture: only what game code may include.
#pragma once

#include <vector>

#include "combat/bullet_info.h"
#include "engine/api/physics.h"
#include "match/gm.h"
