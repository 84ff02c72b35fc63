/*
 * Gives callers one analytics component per world, found or created on demand through Instance.
 * The event operations leave no record, and the key accessors read the deployment settings on each
 * call, keeping no copy.
 */
#include "monetisation/kiv_analytics.h"

#include "engine/api/host.h"
#include "engine/api/sdks.h"
#include "engine/api/services.h"

ENGINE_REGISTER(KivAnalytics, engine::Component)

void KivAnalytics::describe(engine::KindBuilder<KivAnalytics>& k) {
  k.op("pSetEventStr", &KivAnalytics::pSetEventStr);
  k.op("pBeginTimedEvent", &KivAnalytics::pBeginTimedEvent);
  k.op("pEndTimedEvent", &KivAnalytics::pEndTimedEvent);
}

KivAnalytics& KivAnalytics::Instance(engine::World& world) {
  // The search comes first, so a component placed in the scene is used and a later call finds the
  // one created below.
  if (auto* existing = world.findObjectOfType<KivAnalytics>()) return *existing;
  engine::ObjectRef o = world.create("KivAnalytics");
  return *o->addComponent<KivAnalytics>();
}

void KivAnalytics::awake() {
  world().log().write(std::string("<color=yellow><b><i>") + engine::AnalyticsSdk::kName +
                      " Prefix: </i></b></color><color=green><b>" + appname + "</b></color>");
}

void KivAnalytics::pEndTimedEvent(std::string) {
  world().system<engine::AnalyticsSdk>().sharedInstance();
}

std::string KivAnalytics::androidGooglePlayApiKey() const {
  return world().system<engine::Deployment>().text(kAndroidKeySetting);
}

std::string KivAnalytics::iosFreeApiKey() const {
  return world().system<engine::Deployment>().text(kIosKeySetting);
}

// Logs a failed condition and carries on; it does not stop the caller. With a context at path
// "A/B" the message "missing" is logged as "A/B: missing", without one as "missing".
void KivAnalytics::Assert(bool condition, const std::string& message, engine::ObjectRef context) {
  if (condition) return;
  engine::GameObject* o = context.get();
  world().log().write((o ? o->path() + ": " : std::string()) + message);
}
