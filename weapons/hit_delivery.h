// A projectile or a blast meeting a combatant: the damage record goes to the combatant's object
// and everything below it, and the match statistics count the hit and, when this hit is the one
// that kills, the kill with its time to kill, by the kind of weapon that fired.
#pragma once

#include "engine/api/world.h"
#include "weapons/bullet_info.h"
#include "weapons/drops_type.h"

void deliverHit(engine::GameObject& victim, const BulletInfo& info, DropsType kind);
