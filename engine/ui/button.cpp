#include "engine/ui/button.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(Button, Widget)

bool Button::click() {
  if (!clickable()) return false;
  // Copied first: a call may add listeners or remove the button's scene on the spot.
  std::vector<Listener> listeners = listeners_;
  invokeAll(onClick);
  for (const Listener& l : listeners)
    if (l.owner) l.call();
  return true;
}

void Button::addListener(ObjectRef owner, std::function<void()> call) {
  // Listeners of removed owners go here rather than on every click.
  std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
  if (call) listeners_.push_back({owner, std::move(call)});
}

void Button::removeListeners(ObjectRef owner) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.owner == owner; });
}

}  // namespace engine
