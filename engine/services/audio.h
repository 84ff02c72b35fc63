// Audio: one-shot clips at a world position with a volume, and a global volume 0..1. A backend
// plays them; without one (headless) nothing is heard. Every request is also recorded, so tests
// and the driver can see what was played.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/assets.h"
#include "engine/math/vec.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(const AudioClip& clip, Vec3 position, float volume, float globalVolume) = 0;
};

struct PlayedSound {
  std::string clip;
  Vec3 position;
  float volume;
  float globalVolume;
};

class Audio {
 public:
  void playClipAtPoint(const AudioClip& clip, Vec3 position, float volume);
  float volume() const { return volume_; }
  void setVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
  void setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
  const std::vector<PlayedSound>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }

 private:
  float volume_ = 1;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<PlayedSound> played_;
};

}  // namespace engine
