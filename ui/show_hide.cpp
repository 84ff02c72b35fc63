/*
 * Reduces the watched panels to one flag each frame and gives it to both buttons; an empty list,
 * or one whose objects are gone, hides them.
 */
#include "ui/show_hide.h"

#include <algorithm>

ENGINE_REGISTER(ShowHide, engine::Component)

namespace {
void show(engine::ObjectRef o, bool visible) {
  if (engine::GameObject* g = o.get(); g && g->activeSelf() != visible) g->setActive(visible);
}
}  // namespace

void ShowHide::update() {
  b = std::any_of(menu.begin(), menu.end(), [](const engine::ObjectRef& m) {
    engine::GameObject* g = m.get();
    return g && g->activeSelf();
  });
  show(btn1, b);
  show(btn2, b);
}
