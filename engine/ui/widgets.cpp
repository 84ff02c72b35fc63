// Registration of the plain widget and renderer kinds, which have no behaviour of their own.
#include "engine/core/world.h"
#include "engine/ui/camera.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/world_renderers.h"

namespace engine {

ENGINE_REGISTER(Text, Widget)
ENGINE_REGISTER(TextMesh, Component)
ENGINE_REGISTER(Image, Widget)
ENGINE_REGISTER(HealthBar, Widget)
ENGINE_REGISTER(SpriteRenderer, Component)
ENGINE_REGISTER(MeshRenderer, Component)
ENGINE_REGISTER(Camera, Component)

Camera* Camera::main(World& world) {
  Camera* any = nullptr;
  for (Camera* c : world.findObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!any) any = c;
  }
  return any;
}

}  // namespace engine
