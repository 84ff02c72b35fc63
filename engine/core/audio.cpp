#include "engine/core/audio.h"

#include <algorithm>

namespace engine {

void Audio::playClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
  if (clip.empty()) return;
  volume = clampVolume(volume);
  // Bounded record: a long match plays many shots. Its room grows in steps up to the bound and
  // no further (doubling would overshoot it by more than half).
  if (played_.size() >= kRecordBound)
    played_.erase(played_.begin(), played_.end() - (kRecordKept - 1));
  if (played_.size() == played_.capacity())
    played_.reserve(std::min(kRecordBound, std::max<size_t>(64, 2 * played_.capacity())));
  auto name = clipNames_.find(clip.name);
  if (name == clipNames_.end()) name = clipNames_.insert(clip.name).first;
  played_.push_back({*name, position, volume, volume_});
  if (backend_) backend_->play(clip, position, volume, volume_);
}

}  // namespace engine
