// Include-check fixture: a door header that leaks what it wraps, one header down (reached by a
// relative name, as the engine's headers include one another).
#pragma once

#include <string>

#include "../core/inner.h"
#include "engine/core/secret.h"
