// The pace of a playback in the window: --speed N plays N recorded frames for each frame the
// window draws, P pauses and resumes, and "." plays one frame while paused. The pace chooses
// only how many frames a drawn frame plays, never a frame's step, so a playback ends in the
// same state at any speed and after any pausing.
#pragma once

#include "engine/core/world.h"
#include "engine/replay/replay_playback.h"

class PlaybackPace {
 public:
  static constexpr int kMinSpeed = 1, kMaxSpeed = 16;

  // `speed` is held within kMinSpeed..kMaxSpeed.
  explicit PlaybackPace(int speed = 1);
  int speed() const { return speed_; }
  bool paused() const { return paused_; }
  void togglePause();
  // One frame at the next drawn frame; only while paused.
  void stepOne();
  // Plays the frames of one drawn frame into `world`; returns how many it played.
  int play(engine::World& world, engine::ReplayPlayback& playback);

 private:
  int speed_;
  bool paused_ = false;
  bool stepAsked_ = false;
};
