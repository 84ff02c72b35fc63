// Vectors, quaternions and the math helpers the game uses. Left-handed, y up, x right, z
// forward; a yaw is the bearing from +z toward +x; Euler angles in degrees, applied z, x, y.
// Pure functions: safe to call anywhere, no engine state.
#pragma once

#include "../math/quat.h"
#include "../math/vec.h"
