// Starts the audience-data SDK with the game's application key (a deployment setting): the
// SDK's component sits on the scene object named kSdkObject. Without it nothing is started.
#pragma once

#include "engine/api/world.h"

class AudienceStart : public engine::Component {
  ENGINE_KIND(AudienceStart)
 public:
  static constexpr const char* kSdkObject = "AudienceData";
  static constexpr const char* kAppKeySetting = "audience.appKey";
  template <class A>
  void fields(A&) {}
  void start() override;
};
