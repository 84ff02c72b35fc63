#include "engine/ui/text.h"

namespace engine {

ENGINE_REGISTER(Text, Widget)

}  // namespace engine
