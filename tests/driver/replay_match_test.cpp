// A match recorded through the window's recorder replays headless to the state hash it ended
// with: a finger respawns the player, a set axis walks, the mouse aims and fires, a key changes
// the weapon, the host replies, and every frame has a step of its own. The input is what the
// hash depends on, and a damaged copy of the file never plays as the whole match.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/driver/replay_run.h"
#include "app/sim/state_hash.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_recorder.h"
#include "engine/replay/replay_session.h"
#include "engine/services/host.h"
#include "platform/standin/desktop_setup.h"

namespace {

namespace fs = std::filesystem;

struct Recording {
  fs::path file;
  uint64_t stateHash = 0;
};

Recording recordMatch(const fs::path& dir) {
  Recording r{dir / "match.replay", 0};
  engine::World world(ARENA_CONTENT_DIR);
  const engine::ReplayHeader header =
      engine::prepareRecordedWorld(world, 7, "", standin::installDesktopHost, 1280, 720, "Game");
  engine::ReplayRecorder recorder(world);
  EXPECT_TRUE(recorder.start(r.file.string(), header)) << recorder.error();
  world.loadSceneNow("Game");
  engine::Input& in = world.input();
  for (int i = 0; i < 150; ++i) {
    switch (i) {
      case 3:  // the respawn control in the middle of the screen
        in.pointerDown(1, {640, 360}, engine::InputEvent::Device::Touch);
        in.pointerUp(1, {640, 360}, engine::InputEvent::Device::Touch);
        break;
      case 10:
        in.setAxis("Horizontal1", 1);
        in.pointerDown(engine::Input::kMousePointer, {900, 500});
        break;
      case 40:
        in.pointerMove(engine::Input::kMousePointer, {700, 200});
        in.setAxis("Vertical1", -1);
        break;
      case 70:
        in.pointerUp(engine::Input::kMousePointer, {700, 200});
        in.pressKey("Q");
        world.system<engine::Host>().post({"AdEmpty", "ReceiveRewardFromAndroid", "Reward"});
        break;
      case 100:
        in.setAxis("Horizontal1", 0);
        break;
      default:
        break;
    }
    const double dt = 1.0 / 60 + (i % 5) * 0.0013;
    recorder.beforeStep(dt);
    world.step(dt);
    recorder.afterStep();
  }
  r.stateHash = stateHash(world);
  recorder.finish(r.stateHash, false);
  return r;
}

class ReplayMatch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("arena-replay-match-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    recording_ = recordMatch(dir_);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static fs::path dir_;
  static Recording recording_;
};

fs::path ReplayMatch::dir_;
Recording ReplayMatch::recording_;

TEST_F(ReplayMatch, PlaysBackToTheHashItEndedWith) {
  const engine::ReplayReading reading = engine::readReplayFile(recording_.file.string());
  ASSERT_EQ(reading.replay.frames.size(), 150u);
  // The reply was taken at its delivery, the frame after it was posted.
  EXPECT_EQ(reading.replay.frames[70].hostReplies.size(), 1u);
  EXPECT_EQ(reading.replay.frames[3].events.size(), 2u);
  const driver::ReplayOutcome same = driver::playReplay(reading.replay, ARENA_CONTENT_DIR);
  EXPECT_EQ(same.error, "");
  EXPECT_EQ(same.note, "");
  EXPECT_EQ(same.stateHash, recording_.stateHash);

  // One axis left out of the recording: the player walks elsewhere and the hash shows it.
  engine::Replay changed = reading.replay;
  changed.frames[40].axes.clear();
  // Recorded with other deployment settings: the playback says it may differ.
  changed.header.deployment ^= 1;
  const driver::ReplayOutcome other = driver::playReplay(changed, ARENA_CONTENT_DIR);
  EXPECT_NE(other.stateHash, recording_.stateHash);
  EXPECT_NE(other.note.find("other deployment settings"), std::string::npos) << other.note;

  std::ostringstream out, err;
  EXPECT_EQ(driver::runReplayFile(recording_.file.string(), ARENA_CONTENT_DIR, out, err), 0)
      << err.str();
  EXPECT_EQ(out.str(), formatStateHash(recording_.stateHash) + "\n");
}

TEST_F(ReplayMatch, EveryFlippedByteIsRefusedOrPlaysToAnotherHash) {
  std::ifstream in(recording_.file, std::ios::binary);
  const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int played = 0;
  for (size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0xFF);
    engine::ReplayReading reading;
    try {
      reading = engine::readReplay(bad);
    } catch (const engine::ReplayError&) {
      continue;
    }
    ++played;
    EXPECT_NE(driver::playReplay(reading.replay, ARENA_CONTENT_DIR).stateHash, recording_.stateHash)
        << "byte " << i;
  }
  EXPECT_LT(played, 20);  // only a block length reaching past the end gets this far
}

}  // namespace
