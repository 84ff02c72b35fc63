/*
 * Turns each played clip into a voice, a decaying sine whose pitch and length are hashed from the
 * clip's name, and sums the live voices into the buffers SDL asks for. SDL runs the callback on
 * its own thread, so play changes the voice list under the device lock, which SDL also holds
 * around the callback. Until open has succeeded, play returns without queuing anything.
 */
#include "platform/sdl/tone_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {
constexpr size_t kMaxVoices = 24;
constexpr float kLoudness = 0.2f;
constexpr float kTau = 6.2831853f;
}  // namespace

ToneAudio::~ToneAudio() {
  // Closing the device stops the callback, which reads voices_, before the members are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool ToneAudio::open() {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "arena: no sound: %s\n", SDL_GetError());
    return false;
  }
  startedAudio_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &ToneAudio::callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    std::fprintf(stderr, "arena: no sound device: %s\n", SDL_GetError());
    // The subsystem stays up until SDL_Quit: SDL's ALSA driver looks for new devices on a
    // thread that sleeps 100 ms at a time, and quitting waits for it to wake.
    startedAudio_ = false;
    return false;
  }
  rate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void ToneAudio::play(const engine::AudioClip& clip, engine::Vec3, float volume,
                     float globalVolume) {
  if (!device_ || clip.name.empty()) return;
  uint32_t h = 2166136261u;
  // An FNV-1a hash, so a name sounds the same in every run. Its remainder by 24 picks a semitone
  // from 220 Hz up, and bits 8 to 10 a length of about 0.06 to 0.20 s, 2646 to 8820 samples at
  // 44100 Hz.
  for (unsigned char c : clip.name) h = (h ^ c) * 16777619u;
  Voice v;
  float semitones = static_cast<float>(h % 24);
  v.step = kTau * 220.0f * std::pow(2.0f, semitones / 12.0f) / static_cast<float>(rate_);
  v.length = v.remaining =
      static_cast<int>(static_cast<float>(rate_) * (0.06f + 0.02f * ((h >> 8) % 8)));
  v.amplitude = kLoudness * std::clamp(volume, 0.0f, 1.0f) * std::clamp(globalVolume, 0.0f, 1.0f);
  if (v.amplitude <= 0) return;
  SDL_LockAudioDevice(device_);
  // With 24 voices sounding the oldest is cut off, which bounds the callback's work.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back(v);
  SDL_UnlockAudioDevice(device_);
}

void ToneAudio::callback(void* self, Uint8* stream, int bytes) {
  static_cast<ToneAudio*>(self)->mix(reinterpret_cast<float*>(stream),
                                     bytes / static_cast<int>(sizeof(float)));
}

void ToneAudio::mix(float* out, int samples) {
  std::fill(out, out + samples, 0.0f);
  for (Voice& v : voices_) {
    int n = std::min(samples, v.remaining);
    for (int i = 0; i < n; ++i) {
      // A quick decay keeps the tones short and free of clicks at the end.
      float t = static_cast<float>(v.remaining - i) / static_cast<float>(v.length);
      out[i] += std::sin(v.phase) * v.amplitude * t * t;
      v.phase += v.step;
      // Wrapping keeps the phase small, where a float still resolves the step; the highest tone is
      // about 830 Hz, so one subtraction is enough.
      if (v.phase > kTau) v.phase -= kTau;
    }
    v.remaining -= n;
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return v.remaining <= 0; }),
                voices_.end());
  for (int i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
