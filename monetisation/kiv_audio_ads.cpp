/*
 * Drives one audio advertisement: start creates it and attaches the state listener, update
 * prepares it once and follows screen rotation, and the listener shows it when it is ready.
 */
#include "monetisation/kiv_audio_ads.h"

#include "engine/api/host.h"
#include "monetisation/sdk_name.h"

ENGINE_REGISTER(KivAudioAds, engine::Component)

void KivAudioAds::start() {
  const std::string name = upperName(engine::AudioAdsSdk::kName);
  world().log().write("<color=red>" + name + " NEW!!!</color>");
  engine::AudioAdsSdk& sdk = world().system<engine::AudioAdsSdk>();
  engine::AudioAdsAppId id =
      engine::AudioAdsSdk::createAppId(world().system<engine::Deployment>().integer(kAppIdSetting));
  adm = sdk.createAd(*this, id);
  // Taken at start so that the first update does not see a rotation that never happened.
  old = world().screen().orientation();
  adm->setPreview(kPreview);
  adm->onStateChange([this](int32_t state) { onState(state); });
}

void KivAudioAds::update() {
  if (!adm) return;
  if (!prepared) {
    adm->prepare();
    prepared = true;
  }
  if (engine::Screen::Orientation now = world().screen().orientation(); now != old) {
    // Stored with the change, so each new orientation calls rotate once and not on every frame.
    old = now;
    adm->rotate();
  }
}

void KivAudioAds::onState(int32_t state) {
  // Every other state is ignored here.
  if (state != engine::AudioAd::kReadyForPlayback) return;
  adm->show();
  world().log().write("<color=red>" + upperName(engine::AudioAdsSdk::kName) + " SHOW!!!</color>");
}
