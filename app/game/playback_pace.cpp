/*
 * Turns the speed, pause and single-step state into a number of recorded frames for each drawn one
 * and steps the world through them.
 */
#include "app/game/playback_pace.h"

#include <algorithm>

PlaybackPace::PlaybackPace(int speed) : speed_(std::clamp(speed, kMinSpeed, kMaxSpeed)) {}

void PlaybackPace::togglePause() {
  paused_ = !paused_;
  stepAsked_ = false;
}

void PlaybackPace::stepOne() {
  if (paused_) stepAsked_ = true;
}

int PlaybackPace::play(engine::World& world, engine::ReplayPlayback& playback) {
  const int frames = paused_ ? (stepAsked_ ? 1 : 0) : speed_;
  stepAsked_ = false;
  int played = 0;
  // The end is checked before each frame, so at 16x with 5 frames left it plays 5.
  for (; played < frames && !playback.done(); ++played) world.step(playback.feed(world));
  return played;
}
