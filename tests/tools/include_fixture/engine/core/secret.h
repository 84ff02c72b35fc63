// Include-check fixture: an engine-internal header.
#pragma once

#ifndef ARENA_ENGINE_INTERNAL
#error "engine-internal header"
#endif
