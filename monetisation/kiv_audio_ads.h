// Runs the audio-advertisement SDK: creates its advertisement object for the game's
// application id (a deployment setting), prepares one advertisement on the first frame, shows
// it whenever the SDK reports it ready for playback, and lays the SDK's banner out again when
// the screen's orientation changes. A missing advertisement is never asked for again.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/api/sdks.h"
#include "engine/api/services.h"
#include "engine/api/world.h"

class KivAudioAds : public engine::Component {
  ENGINE_KIND(KivAudioAds)
 public:
  static constexpr const char* kAppIdSetting = "audioAds.appId";
  static constexpr int32_t kPreview = 11;

  template <class A>
  void fields(A& a) {
    a("prepared", prepared);
  }
  void start() override;
  void update() override;

 private:
  void onState(int32_t state);
  bool prepared = false;
  engine::Screen::Orientation old = engine::Screen::Orientation::Landscape;
  std::shared_ptr<engine::AudioAd> adm;
};
