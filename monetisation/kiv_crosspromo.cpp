/*
 * Cycles the button's icons with a fading flash, and on a click instantiates a show object that
 * waits, calls the mediation SDK once and destroys itself. Both components count unscaled time, so
 * time scale 0 does not stop them.
 */
#include "monetisation/kiv_crosspromo.h"

#include <algorithm>

#include "engine/api/sdks.h"
#include "engine/api/services.h"

ENGINE_REGISTER(KivCrosspromo, engine::Component)
ENGINE_REGISTER(KivCrosspromoShow, engine::Component)

void KivCrosspromo::describe(engine::KindBuilder<KivCrosspromo>& b) {
  b.op("ShowCrosspromo", &KivCrosspromo::ShowCrosspromo);
}

void KivCrosspromo::awake() {
  delayt = 30;
  if (engine::GameObject* caption = text.get()) caption->setActive(false);
  img = engine::Ref<engine::Image>(gameObject().getComponent<engine::Image>());
  // Fully transparent, so no flash is seen before the first icon change.
  if (flashFx) flashFx->color = engine::Color{0, 0, 0, 0};
  showIcon();
}

void KivCrosspromo::showIcon() {
  // An empty icon list leaves the image as it is.
  if (img && k >= 0 && k < static_cast<int32_t>(iconsGp.size())) img->sprite = iconsGp[k];
}

void KivCrosspromo::update() {
  const float dt = world().time().unscaledDeltaTime;
  if (delayt > 0) --delayt;
  if (flashFx && flashFx->color.a > 0) {
    // A fade time of 0 or less ends the flash at once instead of dividing by it.
    float step = faderTimer > 0 ? dt / faderTimer : flashFx->color.a;
    // With a fade time of 0.5 and frames of 0.02 seconds, alpha drops by 0.04 a frame and reaches
    // 0 after about 25 frames. The fade runs before the icon change below, so a new flash keeps
    // full alpha for its first frame.
    flashFx->color.a = std::max(0.0f, flashFx->color.a - step);
  }
  t += dt;
  if (t > changeIconsTimer) {
    t = 0;
    if (flashFx) flashFx->color = engine::Color{1, 1, 1, 1};
    ++k;
    // Three icons give 0, 1, 2, 0; an empty list keeps `k` at 0.
    if (k >= static_cast<int32_t>(iconsGp.size())) k = 0;
    showIcon();
  }
}

void KivCrosspromo::ShowCrosspromo() {
  if (kivCrosspromoShowObject) world().instantiate(kivCrosspromoShowObject);
  world().log().write("ShowCrosspromo");
}

void KivCrosspromoShow::update() {
  loadTimer -= world().time().unscaledDeltaTime;
  if (loadTimer >= 0 || done_) return;
  done_ = true;
  world().system<engine::AdMediation>().showOptions(kTag);
  world().destroy(object());
}
