// Navigation agents: a destination on the scene's mesh, path state, remaining and stopping
// distance, velocity, automatic rotation. Agents move during the frame (not the fixed step).
// An agent off the mesh or with no path changes nothing and reports no path.
#pragma once

#include "../nav/nav_agent.h"
