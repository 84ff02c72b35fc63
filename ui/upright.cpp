#include "ui/upright.h"

#include "engine/api/world.h"

ENGINE_REGISTER(Upright, engine::Component)

void Upright::straighten() { gameObject().setRotation(engine::Quat::identity()); }
