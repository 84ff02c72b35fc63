// Include-check fixture: a door header that leaks what it wraps, one header down.
#pragma once

#include <string>

#include "engine/core/inner.h"
#include "engine/core/secret.h"
