#include "match/killing_info_controller.h"

#include "engine/api/world.h"

ENGINE_REGISTER(KillingInfoController, engine::Component)

void KillingInfoController::start() {
  text = engine::Ref<engine::Text>(gameObject().getComponent<engine::Text>());
  color = {0, 0, 0, 5};
}

void KillingInfoController::fixedUpdate() {
  if (!text) return;
  // No clamping: from full opacity the alpha reaches zero or below on the 52nd step.
  text->color = text->color - color.toColor();
  if (text->color.a <= 0) world().destroy(object());
}
