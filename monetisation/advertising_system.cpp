/*
 * Forwards each advertisement request to the host activity as a call by method name. The
 * operations hold no state and all go through Call, which writes the log line, if there is one,
 * before it calls the host. Nothing is returned, so a caller learns no outcome here.
 */
#include "monetisation/advertising_system.h"

#include "engine/api/host.h"
#include "engine/api/services.h"

void AdvertisingSystem::Call(engine::World& w, const char* logLine, const char* method,
                             const std::string* arg) {
  if (logLine) w.log().write(logLine);
  engine::Host& host = w.system<engine::Host>();
  // A null `arg` selects the call without an argument; a pointer to an empty string still sends
  // one.
  if (arg)
    host.call(method, *arg);
  else
    host.call(method);
}

void AdvertisingSystem::ADShowKaiPing(engine::World& w) {
  Call(w, "ADShowKaiPing", "ADShowKaiPing");
}
void AdvertisingSystem::ADShowBanner(engine::World& w) { Call(w, "ADShowBanner", "ADShowBanner"); }
void AdvertisingSystem::ADShowReward(engine::World& w, const std::string& award) {
  // Written here because the line includes the award; the null log line below keeps Call from
  // writing a second one.
  w.log().write("ADShowReward:" + award);
  Call(w, nullptr, "ADShowReward", &award);
}
void AdvertisingSystem::ADShowNative(engine::World& w) { Call(w, "ADShowNative", "ADShowNative"); }
void AdvertisingSystem::ADShowNative_IntervalTime(engine::World& w) {
  Call(w, "ADShowNative_IntervalTime", "ADShowNative_IntervalTime");
}
void AdvertisingSystem::ADShowNative_IntervalNumber(engine::World& w) {
  Call(w, "ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber");
}
void AdvertisingSystem::ADShowChaPing(engine::World& w) {
  Call(w, "ADShowChaPing", "ADShowChaPing");
}
void AdvertisingSystem::ADShowQuit(engine::World& w) { Call(w, nullptr, "ADShowQuit"); }
void AdvertisingSystem::ADShowMoreExciting(engine::World& w) {
  Call(w, "ADShowMoreExciting", "MoreExciting");
}
void AdvertisingSystem::ADShowMobileType(engine::World& w) {
  Call(w, "ADShowMobileType", "ADShowMobileType");
}
void AdvertisingSystem::YinSiZhengCe(engine::World& w) { Call(w, "YinSiZhengCe", "YinSiZhengCe"); }
