// The service SDKs (ad mediation, analytics, audio advertisements, audience data), reached
// through World::system<T>(): world().system<engine::AdMediation>().start(id, flags).
// Calls without an SDK behind them do nothing; reports from an SDK arrive on the main thread.
#pragma once

#include "../services/sdks.h"
