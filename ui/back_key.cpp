/*
 * Checks both keys once per update, so pressing them in the same frame still runs the bindings
 * once.
 */
#include "ui/back_key.h"

ENGINE_REGISTER(BackKey, engine::Component)

void BackKey::update() {
  const engine::Input& in = world().input();
  if (in.keyDown(kBack) || in.keyDown(kEscape)) engine::invokeAll(onBack);
}
