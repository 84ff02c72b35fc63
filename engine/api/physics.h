// Physics the game may use: colliders (sphere, box; trigger flag, enabled flag, the object's
// layer) and rigid bodies (velocity, mass, drag, a push in continuous-force mode).
// Trigger contacts arrive as onTriggerEnter / onTriggerExit on every component of both objects,
// once per fixed step, after every body has moved. A collider switched off or removed leaves
// its contacts silently; switched on again, an overlap reports as entered on the next step.
#pragma once

#include "../physics/collider.h"
#include "../physics/rigidbody.h"
