#include "support/spy.h"

ENGINE_REGISTER(TestSpy, engine::Component)
