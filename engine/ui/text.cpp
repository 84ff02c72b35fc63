#include "engine/ui/text.h"

namespace engine {

ENGINE_REGISTER(Text, Widget)
ENGINE_REGISTER(TextMesh, Component)

}  // namespace engine
