// The window's playback pace: at any speed, and paused and stepped with "." along the way, a
// playback plays every recorded frame once, in order, with its own step, so it ends in the state
// the driver's playback of the same frames ends in.
#include "app/game/playback_pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/driver/replay_run.h"
#include "app/sim/state_hash.h"
#include "engine/core/world.h"
#include "engine/replay/replay_session.h"
#include "platform/standin/desktop_setup.h"

namespace {

using engine::InputEvent;

// A match: a finger respawns the player, who walks and fires with the mouse, 150 frames of
// steps that differ.
engine::Replay smallMatch() {
  engine::Replay r;
  r.header.gameVersion = engine::gameVersion();
  r.header.seed = 11;
  r.header.scene = "Game";
  r.frames.resize(150);
  for (size_t i = 0; i < r.frames.size(); ++i) r.frames[i].dt = 1.0 / 60 + (i % 4) * 0.002;
  using T = InputEvent::Type;
  const auto touch = InputEvent::Device::Touch;
  r.frames[3].events = {{T::PointerDown, touch, 1, {640, 360}, {}, 0, false},
                        {T::PointerUp, touch, 1, {640, 360}, {}, 0, false}};
  r.frames[10].axes = {{"Horizontal1", 1}};
  r.frames[20].events = {{T::PointerDown, InputEvent::Device::Mouse, 0, {900, 500}, {}, 0, false}};
  r.frames[90].events = {{T::PointerUp, InputEvent::Device::Mouse, 0, {900, 500}, {}, 0, false}};
  r.frames[100].axes = {{"Horizontal1", 0}, {"Vertical1", -1}};
  return r;
}

TEST(PlaybackPace, EndsInTheSameStateAtAnySpeedAndAfterPausing) {
  const engine::Replay replay = smallMatch();
  const uint64_t everyFrameInTurn = driver::playReplay(replay, ARENA_CONTENT_DIR).stateHash;
  struct Run {
    const char* what;
    int speed;
    // The keys pressed before drawn frame `tick`; returns the frames that frame should play.
    std::function<int(PlaybackPace&, int tick)> keys;
  };
  const Run runs[] = {
      {"speed 1", 1, [](PlaybackPace&, int) { return 1; }},
      {"speed 16", 16, [](PlaybackPace&, int) { return 16; }},
      {"speed 99 held to 16", 99, [](PlaybackPace&, int) { return 16; }},
      {"paused, stepped with '.', resumed", 5,
       [](PlaybackPace& p, int tick) {
         if (tick == 0) p.stepOne();  // not paused: nothing more than the speed
         if (tick == 2 || tick == 9) p.togglePause();
         if (tick >= 2 && tick < 9) {
           if (tick % 2 == 1) p.stepOne();
           return tick % 2 == 1 ? 1 : 0;
         }
         return 5;
       }},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    engine::World world(ARENA_CONTENT_DIR);
    engine::preparePlaybackWorld(world, replay.header, standin::installDesktopHost);
    world.loadSceneNow(replay.header.scene);
    engine::ReplayPlayback playback(replay.frames);
    PlaybackPace pace(run.speed);
    for (int tick = 0; !playback.done() && tick < 1000; ++tick) {
      const int asked = run.keys(pace, tick);
      const int left = static_cast<int>(playback.frameCount() - playback.framesPlayed());
      ASSERT_EQ(pace.play(world, playback), std::min(asked, left)) << "drawn frame " << tick;
    }
    EXPECT_TRUE(playback.done());
    EXPECT_EQ(stateHash(world), everyFrameInTurn);
  }
}

}  // namespace
