/*
 * Starts ad mediation once and then logs the SDK's name in capitals; the line is written
 * unconditionally, so it shows only that the call returned.
 */
#include "monetisation/kiv_ads_init.h"

#include "engine/api/host.h"
#include "engine/api/sdks.h"
#include "engine/api/services.h"
#include "monetisation/sdk_name.h"

ENGINE_REGISTER(KivAdsInit, engine::Component)

void KivAdsInit::start() {
  world().system<engine::AdMediation>().start(
      world().system<engine::Deployment>().text(kPublisherIdSetting),
      engine::AdMediation::kManualFetch);
  world().log().write(upperName(engine::AdMediation::kName) + " IS LOADED");
}
