#include "ui/upright.h"

#include "engine/core/game_object.h"

ENGINE_REGISTER(Upright, engine::Component)

void Upright::straighten() { gameObject().setRotation(engine::Quat::identity()); }
