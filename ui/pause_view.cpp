/*
 * Compares the panel's state with the time scale each frame and switches it only when they differ.
 */
#include "ui/pause_view.h"

ENGINE_REGISTER(PauseView, engine::Component)

void PauseView::update() {
  engine::GameObject* p = panel.get();
  if (!p) return;
  const bool paused = world().time().timeScale == 0;
  if (p->activeSelf() != paused) p->setActive(paused);
}
