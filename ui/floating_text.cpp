/*
 * Ages a label by game time and derives both its height and its alpha from that one age. update
 * relies on start having captured the label's own alpha and the anchor.
 */
#include "ui/floating_text.h"

#include <algorithm>

ENGINE_REGISTER(FloatingText, engine::Component)

void FloatingText::start() {
  if (auto* label = gameObject().getComponent<engine::TextMesh>()) alpha_ = label->color.a;
  // Taking the offset off here keeps the text where it was placed when nothing is followed.
  anchor_ = gameObject().position() - offset;
  place();
}

void FloatingText::update() {
  age_ += world().time().deltaTime;
  if (age_ >= seconds) {
    world().destroy(object());
    return;
  }
  place();
  if (auto* label = gameObject().getComponent<engine::TextMesh>()) {
    // With the defaults the fade lasts 0.7 s, so at age 0.85 half the alpha is left. The floor
    // prevents a division by zero when hold reaches seconds.
    const float fading = std::max(seconds - hold, 1e-3f);
    label->color.a = alpha_ * std::clamp((seconds - age_) / fading, 0.0f, 1.0f);
  }
}

// Where it follows from: the followed object while it lives, else the last place it had.
void FloatingText::place() {
  if (engine::GameObject* o = follow.get()) anchor_ = o->position();
  gameObject().setPosition(anchor_ + offset + engine::Vec3{0, 0, rise * age_});
}
