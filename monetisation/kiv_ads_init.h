// Starts the ad-mediation SDK with the game's publisher id (a deployment setting) and
// automatic fetching off.
#pragma once

#include "engine/api/world.h"

class KivAdsInit : public engine::Component {
  ENGINE_KIND(KivAdsInit)
 public:
  static constexpr const char* kPublisherIdSetting = "adMediation.publisherId";
  bool testAds = false;  // no effect on start-up
  template <class A>
  void fields(A& a) {
    a("testAds", testAds);
  }
  void start() override;
};
