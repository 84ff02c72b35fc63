// Include-check fixture: every include below the first two is one the game may not use.
#include <string>

#include "engine/api/world.h"
#include "engine/core/data.h"
#include <nlohmann/json.hpp>
#include <DetourCrowd.h>
#include <SDL2/SDL.h>
#include <jni.h>
#  include "platform/sdl/painter.h"
