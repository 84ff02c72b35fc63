// The window's replay: every run records what it feeds the world into a new file in the replays
// folder beside the settings (the latest few are kept), or, with --replay FILE, plays a file
// back in place of live input and the live host, read as a stream, at the pace the playback keys
// set (playback_pace.h). At the end it prints the file's path and the state hash; a run that
// stops on an error keeps its replay apart and says where it is.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "app/game/playback_pace.h"
#include "engine/core/world.h"
#include "engine/replay/replay_playback.h"
#include "engine/replay/replay_recorder.h"

struct WindowOptions;

class WindowReplay {
 public:
  // Sets the world up for a recorded run (seed, store, host, screen size) and starts the file.
  // Recording is best effort: when the file cannot be written the run goes on without it.
  static std::unique_ptr<WindowReplay> record(engine::World& world, const WindowOptions& options,
                                              int screenWidth, int screenHeight);
  // Opens FILE (checking it through) and sets the world up as its recording was, to play
  // `speed` frames for each drawn one; throws engine::ReplayError.
  static std::unique_ptr<WindowReplay> play(engine::World& world, const std::string& file,
                                            int speed);

  bool playback() const { return playback_.has_value(); }
  const std::string& scene() const { return scene_; }
  // Playback only: Escape and closing the window still quit.
  static bool asksToQuit(const SDL_Event& e);
  // Playback only: P pauses and resumes, "." plays one frame while paused.
  void control(const SDL_Event& e);
  // Where a playback is, for the window's title: its speed, or the frame it is paused at.
  std::string describe() const;
  // Runs the world for one drawn frame. Recording: one frame of the live step (held within what
  // a replay holds), recorded with the frame's input. Playback: the recorded frames the pace
  // asks for, none while paused.
  void stepWorld(double liveDt);
  // A playback that has run every frame.
  bool playedOut() const { return playback_ && playback_->done(); }
  // Prints the replay's path and the state hash; a recording gets its end record.
  void finish(bool stoppedOnError);

 private:
  explicit WindowReplay(engine::World& world) : world_(world) {}
  engine::World& world_;
  std::string scene_, file_;
  std::unique_ptr<engine::ReplayRecorder> recorder_;
  std::optional<engine::ReplayPlayback> playback_;
  PlaybackPace pace_;
  std::optional<engine::ReplayEnd> recordedEnd_;
  bool finished_ = false;
};
