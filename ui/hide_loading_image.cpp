/*
 * Picks the tint once, on awake, from the platform the bridge reports; an object without an image
 * is left alone.
 */
#include "ui/hide_loading_image.h"

#include "engine/api/widgets.h"
#include "ui/publisher_bridge.h"

ENGINE_REGISTER(HideLoadingImage, engine::Component)

void HideLoadingImage::awake() {
  auto* image = gameObject().getComponent<engine::Image>();
  if (!image) return;
  image->color = PublisherBridge::CurrentPlatform(world()) == platformName::MI
                     ? engine::Color::black()
                     : engine::Color::white();
}
