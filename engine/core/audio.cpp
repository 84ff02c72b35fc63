#include "engine/core/audio.h"

namespace engine {

void Audio::playClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
  if (clip.empty()) return;
  volume = clampVolume(volume);
  // Bounded record: a long match plays many shots.
  if (played_.size() >= 10000) played_.erase(played_.begin(), played_.begin() + 5000);
  played_.push_back({clip.name, position, volume, volume_});
  if (backend_) backend_->play(clip, position, volume, volume_);
}

}  // namespace engine
