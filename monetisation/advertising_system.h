// One operation per method of the host activity's advertising layer. Each writes its log line
// (when it has one) and makes exactly one host call; a failed call is dropped silently.
#pragma once

#include <string>

#include "engine/api/world.h"

class AdvertisingSystem {
 public:
  AdvertisingSystem() = delete;

  static void ADShowKaiPing(engine::World& w);  // splash advertisement
  static void ADShowBanner(engine::World& w);
  static void ADShowReward(engine::World& w, const std::string& award);
  static void ADShowNative(engine::World& w);
  static void ADShowNative_IntervalTime(engine::World& w);
  static void ADShowNative_IntervalNumber(engine::World& w);
  static void ADShowChaPing(engine::World& w);  // interstitial
  static void ADShowQuit(engine::World& w);
  static void ADShowMoreExciting(engine::World& w);  // the host's "MoreExciting"
  static void ADShowMobileType(engine::World& w);
  static void YinSiZhengCe(engine::World& w);  // privacy-policy page

  // A host call with an optional log line written first (null: none).
  static void Call(engine::World& w, const char* logLine, const char* method,
                   const std::string* arg = nullptr);
};
