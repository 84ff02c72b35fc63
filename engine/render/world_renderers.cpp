/*
 * Passes each world-space drawing component to ENGINE_REGISTER, with Component as the second
 * argument.
 */
#include "engine/render/world_renderers.h"

namespace engine {

ENGINE_REGISTER(SpriteRenderer, Component)
ENGINE_REGISTER(MeshRenderer, Component)
ENGINE_REGISTER(RangeRing, Component)
ENGINE_REGISTER(ArenaBorder, Component)
ENGINE_REGISTER(TextMesh, Component)

}  // namespace engine
