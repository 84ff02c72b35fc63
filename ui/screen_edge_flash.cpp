/*
 * Runs a countdown that drives the alpha of the child images. awake records each image with its
 * full colour, Flash starts the countdown, and update turns the time left into a level for show
 * until hide ends it.
 */
#include "ui/screen_edge_flash.h"

#include <algorithm>

ENGINE_REGISTER(ScreenEdgeFlash, engine::Component)

void ScreenEdgeFlash::describe(engine::KindBuilder<ScreenEdgeFlash>& k) {
  k.op("Flash", &ScreenEdgeFlash::Flash);
}

void ScreenEdgeFlash::awake() {
  // Only direct children are looked at, and their colours are taken before anything fades them.
  for (const engine::ObjectRef& child : gameObject().children())
    if (engine::GameObject* c = child.get())
      if (auto* image = c->getComponent<engine::Image>())
        parts_.push_back({engine::Ref<engine::Image>(image), image->color});
  hide();
}

void ScreenEdgeFlash::Flash() {
  // Also keeps the division by seconds in update away from zero.
  if (!(seconds > 0)) return;
  left_ = seconds;
  show(1);
}

void ScreenEdgeFlash::update() {
  if (left_ <= 0) return;
  left_ -= world().time().unscaledDeltaTime;
  if (left_ <= 0)
    hide();
  else
    show(left_ / seconds);
}

void ScreenEdgeFlash::show(float level) {
  for (const Part& p : parts_)
    if (engine::Image* image = p.image.get()) {
      image->gameObject().setActive(true);
      image->color = p.full;
      // Scaled from the recorded alpha, not the current one: with 0.35 of 0.7 seconds left, a full
      // alpha of 0.8 gives 0.4.
      image->color.a = p.full.a * std::clamp(level, 0.0f, 1.0f);
    }
}

void ScreenEdgeFlash::hide() {
  left_ = 0;
  for (const Part& p : parts_)
    if (engine::Image* image = p.image.get()) {
      image->color = p.full;
      image->gameObject().setActive(false);
    }
}

// A flash cut short (the canvas hidden) is not picked up again later.
void ScreenEdgeFlash::onDisable() { hide(); }
