// The analytics front: the event operations the match manager and the menu call ("Start
// Game", "Lose Game", "Buy a Smile", "Buy An Ammo", "Go to Menu"). They record nothing; no
// event reaches the analytics SDK. The SDK's API keys are deployment settings that nothing
// reads yet (the accessors below).
#pragma once

#include <string>

#include "engine/api/world.h"

class KivAnalytics : public engine::Component {
  ENGINE_KIND(KivAnalytics)
 public:
  static constexpr const char* kAndroidKeySetting = "analytics.androidGooglePlayApiKey";
  static constexpr const char* kIosKeySetting = "analytics.iosFreeApiKey";

  template <class A>
  void fields(A&) {}
  static void describe(engine::KindBuilder<KivAnalytics>& k);

  // The analytics front of the world: an existing one, or a new object named KivAnalytics.
  static KivAnalytics& Instance(engine::World& world);

  void awake() override;

  void pSetEventStr(std::string) {}
  void pSetEventNameKeyVal(const std::string&, const std::string&, const std::string&) {}
  void pSetEventKeyVal(const std::string&, const std::string&) {}
  void pBeginTimedEvent(std::string) {}
  // Only makes sure the analytics SDK's shared object exists.
  void pEndTimedEvent(std::string);

  std::string androidGooglePlayApiKey() const;
  std::string iosFreeApiKey() const;

 private:
  void Assert(bool condition, const std::string& message, engine::ObjectRef context);
  void AssertNotNull(engine::ObjectRef, const std::string&, engine::ObjectRef) {}
  std::string appname;
};
