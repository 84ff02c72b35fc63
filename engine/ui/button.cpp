#include "engine/ui/button.h"

namespace engine {

ENGINE_REGISTER(Button, Widget)

bool Button::click() {
  if (!clickable()) return false;
  invokeAll(onClick);
  return true;
}

}  // namespace engine
