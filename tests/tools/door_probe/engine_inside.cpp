// Compiled as game code: an engine header outside the door is not on its include path.
#include "engine/core/world.h"
