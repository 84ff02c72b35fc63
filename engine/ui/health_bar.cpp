/*
 * Registers the health bar kind with Widget as its base.
 */
#include "engine/ui/health_bar.h"

namespace engine {

ENGINE_REGISTER(HealthBar, Widget)

}  // namespace engine
