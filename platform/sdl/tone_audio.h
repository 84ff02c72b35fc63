// Sound through SDL audio: each clip name plays a short tone of its own pitch and length (there
// are no sound files yet), at the clip's volume times the global volume. Without an audio
// device (no sound card, SDL_INIT_AUDIO failing) open() says so and nothing is heard; after a
// failed open the audio subsystem is left for SDL_Quit to take down.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/audio.h"

namespace platform {

class ToneAudio : public engine::AudioBackend {
 public:
  ~ToneAudio() override;
  // False when there is no device; the backend then stays silent.
  bool open();
  void play(const engine::AudioClip& clip, engine::Vec3 position, float volume,
            float globalVolume) override;
  bool isOpen() const { return device_ != 0; }

 private:
  struct Voice {
    float phase = 0, step = 0, amplitude = 0;
    int remaining = 0, length = 0;
  };
  static void callback(void* self, Uint8* stream, int bytes);
  void mix(float* out, int samples);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 44100;
  bool startedAudio_ = false;
  std::vector<Voice> voices_;
};

}  // namespace platform
