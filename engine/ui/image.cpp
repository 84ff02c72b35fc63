#include "engine/ui/image.h"

namespace engine {

ENGINE_REGISTER(Image, Widget)

}  // namespace engine
