// Audio: one-shot clips at a world position with a volume, and a global volume. Both volumes are
// kept within 0..1 (a NaN counts as 0). A backend plays the clips; without one (headless) nothing
// is heard. Every request with a clip is also recorded with the global volume of that moment,
// so tests and the driver can see what was played; the record keeps the latest few thousand
// (a bound for the world, never more room than that, however many play), and
// names each clip by a view of one copy of its name that the Audio keeps for its life.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "../math/vec.h"
#include "assets.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(const AudioClip& clip, Vec3 position, float volume, float globalVolume) = 0;
};

struct PlayedSound {
  std::string_view clip;
  Vec3 position;
  float volume;
  float globalVolume;
};

class Audio {
 public:
  // The record holds at most kRecordBound sounds and, once full, the latest kRecordKept.
  static constexpr size_t kRecordBound = 6000;
  static constexpr size_t kRecordKept = 5000;
  void playClipAtPoint(const AudioClip& clip, Vec3 position, float volume);
  float volume() const { return volume_; }
  void setVolume(float v) { volume_ = clampVolume(v); }
  static float clampVolume(float v) { return !std::isnan(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
  void setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
  AudioBackend* backend() const { return backend_.get(); }
  const std::vector<PlayedSound>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }

 private:
  float volume_ = 1;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<PlayedSound> played_;
  std::unordered_set<std::string> clipNames_;  // nodes: a name's address stays put
};

}  // namespace engine
