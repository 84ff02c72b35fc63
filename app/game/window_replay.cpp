/*
 * Gives the window one way to run either a live game or a recording. record and play prepare the
 * world, after which the caller loads scene(), calls stepWorld for its frames and ends with
 * finish, which prints the state hash. A set playback_ means a recording is being played;
 * otherwise the run is live, and recorder_ is null if it could not be recorded.
 */
#include "app/game/window_replay.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>

#include "app/game/game_window.h"
#include "app/game/host_setup.h"
#include "app/sim/state_hash.h"
#include "engine/replay/replay_folder.h"
#include "engine/replay/replay_session.h"
#include "engine/replay/replay_stream.h"
#include "platform/sdl/user_folder.h"

static_assert(kWindowSideMin == engine::replay_limits::kScreenSideMin &&
                  kWindowSideMax == engine::replay_limits::kScreenSide,
              "a replay holds the screen sizes the window opens at");

std::unique_ptr<WindowReplay> WindowReplay::record(engine::World& world,
                                                   const WindowOptions& options, int screenWidth,
                                                   int screenHeight) {
  std::unique_ptr<WindowReplay> r(new WindowReplay(world));
  r->scene_ = options.scene;
  const uint64_t seed =
      options.seed >= 0
          ? static_cast<uint64_t>(options.seed)
          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::string storeFolder =
      options.store.empty() ? platform::userDataFolder() : options.store;
  // Done before the folder is checked, because a run that cannot be recorded still needs a
  // prepared world.
  const engine::ReplayHeader header = engine::prepareRecordedWorld(
      world, seed, storeFolder, options.installHost ? options.installHost : installWindowHost,
      screenWidth, screenHeight, options.scene);
  if (storeFolder.empty()) {
    std::fprintf(stderr, "arena: no data folder: this run is not recorded\n");
    return r;
  }
  const std::string folder = (std::filesystem::path(storeFolder) / "replays").string();
  // The error is not looked at here: without a usable folder, the recorder's start fails below and
  // reports it.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  r->recorder_ = std::make_unique<engine::ReplayRecorder>(world);
  const std::string path = engine::newReplayPath(folder, std::chrono::system_clock::now());
  if (!r->recorder_->start(path, header)) {
    std::fprintf(stderr, "arena: this run is not recorded (%s)\n", r->recorder_->error().c_str());
    // With no recorder, stepWorld and finish treat the run as plain live play.
    r->recorder_.reset();
    return r;
  }
  // Reached once the new file has started, so a run that cannot be recorded removes no older
  // replays.
  engine::keepLatestReplays(folder, engine::kReplaysKept, path);
  return r;
}

std::unique_ptr<WindowReplay> WindowReplay::play(engine::World& world, const std::string& file,
                                                 int speed) {
  std::unique_ptr<engine::ReplayStream> stream;
  try {
    stream = engine::ReplayStream::openFile(file);
  } catch (const engine::ReplayError& e) {
    // The window prints just the exception's text, so the file name is added here.
    throw engine::ReplayError(file + ": " + e.what());
  }
  // A warning and not an error: the frames that were saved still play.
  if (stream->cutShort())
    std::fprintf(stderr, "arena: %s ends early (its run stopped before finishing it)\n",
                 file.c_str());
  std::unique_ptr<WindowReplay> r(new WindowReplay(world));
  r->file_ = file;
  r->scene_ = stream->header().scene;
  // Header and end are read now because the stream is moved into playback_ below and `stream` is
  // null afterwards.
  r->recordedEnd_ = stream->end();
  r->pace_ = PlaybackPace(speed);
  const std::string note = engine::preparePlaybackWorld(world, stream->header(), installWindowHost);
  if (!note.empty()) std::fprintf(stderr, "arena: %s: %s\n", file.c_str(), note.c_str());
  r->playback_.emplace(std::move(stream));
  return r;
}

bool WindowReplay::asksToQuit(const SDL_Event& e) {
  // Esc closes a playback, although in live play it is a key for the game.
  return e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE);
}

void WindowReplay::control(const SDL_Event& e) {
  if (!playback_ || e.type != SDL_KEYDOWN) return;
  const SDL_Keycode key = e.key.keysym.sym;
  // Repeats are ignored for P, since holding it would flip the pause back and forth. The period
  // key accepts them, so holding it while paused plays frame after frame.
  if (key == SDLK_p && !e.key.repeat) {
    pace_.togglePause();
    if (pace_.paused())
      std::fprintf(stderr, "arena: paused at frame %zu of %zu (P resumes, . plays one frame)\n",
                   playback_->framesPlayed(), playback_->frameCount());
  } else if (key == SDLK_PERIOD || key == SDLK_KP_PERIOD) {
    pace_.stepOne();
  }
}

std::string WindowReplay::describe() const {
  if (!playback_) return {};
  if (pace_.paused())
    return "replay paused at frame " + std::to_string(playback_->framesPlayed()) + " of " +
           std::to_string(playback_->frameCount());
  return "replay at " + std::to_string(pace_.speed()) + "x";
}

void WindowReplay::stepWorld(double liveDt) {
  // liveDt is not used here: the recording supplies the length of its own steps.
  if (playback_) {
    pace_.play(world_, *playback_);
    return;
  }
  // The world must step with the dt the recorder returns, and afterStep must follow that same
  // step, so that the file matches what was run.
  world_.step(recorder_ ? recorder_->beforeStep(liveDt) : liveDt);
  if (recorder_) recorder_->afterStep();
}

void WindowReplay::finish(bool stoppedOnError) {
  // A second call does nothing, so the recording is closed and reported once.
  if (finished_) return;
  finished_ = true;
  uint64_t hash = 0;
  try {
    // If hashing throws, the hash stays 0 and the recording is still closed below.
    hash = stateHash(world_);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "arena: no state hash (%s)\n", e.what());
  }
  if (playback_) {
    std::fprintf(stderr, "arena: replay %s, frame %zu of %zu, %s\n", file_.c_str(),
                 playback_->framesPlayed(), playback_->frameCount(), formatStateHash(hash).c_str());
    // Compared only after playing to the end, since a playback closed early would naturally
    // differ. A matching hash prints nothing more.
    if (playback_->done() && recordedEnd_ && recordedEnd_->stateHash != hash)
      std::fprintf(stderr, "arena: the recording ended with %s\n",
                   formatStateHash(recordedEnd_->stateHash).c_str());
    return;
  }
  if (!recorder_) {
    std::fprintf(stderr, "arena: %s\n", formatStateHash(hash).c_str());
    return;
  }
  recorder_->finish(hash, stoppedOnError);
  std::string path = recorder_->path();
  if (!recorder_->error().empty())
    std::fprintf(stderr, "arena: the replay is incomplete (%s)\n", recorder_->error().c_str());
  if (stoppedOnError) {
    // The returned path replaces the old one, so the pruning and both messages below use the
    // marked file.
    path = engine::markStoppedOnError(path);
    engine::keepLatestReplays(std::filesystem::path(path).parent_path().string(),
                              engine::kReplaysKept, path);
    std::fprintf(stderr, "arena: the replay of this run is kept in %s\n", path.c_str());
  }
  std::fprintf(stderr, "arena: replay %s, %s\n", path.c_str(), formatStateHash(hash).c_str());
}
