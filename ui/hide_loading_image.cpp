#include "ui/hide_loading_image.h"

#include "engine/api/widgets.h"
#include "monetisation/ad_empty.h"

ENGINE_REGISTER(HideLoadingImage, engine::Component)

void HideLoadingImage::awake() {
  auto* image = gameObject().getComponent<engine::Image>();
  if (!image) return;
  image->color = AdEmpty::CurrentPlatform() == platformName::MI ? engine::Color::black()
                                                                : engine::Color::white();
}
