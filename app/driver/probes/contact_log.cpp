/*
 * Both trigger handlers append to one string through record, so contacts stay in the order in
 * which the handlers were called.
 */
#include "app/driver/probes/contact_log.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"

ENGINE_REGISTER(ContactLog, engine::Component)

void ContactLog::record(const char* what, engine::Collider& other) {
  if (!events.empty()) events += ' ';
  // Contacts within one step share its number; only their place in the text orders them.
  events += std::string(what) + ":" + other.gameObject().name() + "@" +
            std::to_string(world().time().fixedStepCount);
}

void ContactLog::onTriggerEnter(engine::Collider& other) { record("entered", other); }
void ContactLog::onTriggerExit(engine::Collider& other) { record("left", other); }
