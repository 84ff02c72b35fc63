/*
 * Runs a real-time countdown and reacts to the interstitial states the mediation SDK reports. Show
 * only logs and resets the countdown; the pausing happens in the listener, where `isPause` carries
 * the earlier pause from "show" to "hide".
 */
#include "monetisation/kiv_ads_show.h"

#include "engine/api/sdks.h"
#include "engine/api/services.h"
#include "monetisation/ad_pause.h"

ENGINE_REGISTER(KivAdsShow, engine::Component)

void KivAdsShow::describe(engine::KindBuilder<KivAdsShow>& k) {
  k.op("Show", &KivAdsShow::Show);
  k.op("ShowNow", &KivAdsShow::ShowNow);
}

void KivAdsShow::awake() {
  // The SDK drops the listener once this object is gone.
  world().system<engine::AdMediation>().setInterstitialListener(
      *this, [this](const std::string& state, const std::string&) { onDisplay(state); });
}

void KivAdsShow::onEnable() {
  t = updatetime;
  if (showOnEnable) Show();
}

void KivAdsShow::update() {
  t -= world().time().unscaledDeltaTime;
  // With the defaults, Show sets t to 1 and the restart at 120 follows about 2.2 seconds later,
  // below -1.2. The test against 0 matters only for a negative `loadtime`, whose threshold is
  // positive.
  if (t < 0 && t < -1.2f * loadtime) t = updatetime;
}

void KivAdsShow::Show() {
  world().log().write("Show ADS");
  t = loadtime;
}

void KivAdsShow::ShowNow() { world().log().write("Show ADS"); }

void KivAdsShow::onDisplay(const std::string& state) {
  if (state == "show")
    ad_pause::PauseOn(world(), isPause);
  else if (state == "hide")
    ad_pause::PauseOff(world(), isPause);
}
