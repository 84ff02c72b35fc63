// What the recorder takes from a world and what a playback puts back: the platform's input for
// each frame (not the events the world queued for itself, which it queues again when played),
// axes and sticks when they change, the screen size and its safe area, and each host message at
// the frame it was delivered in. Played into a fresh world, the frames see the same input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>

#include "engine/core/input.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_playback.h"
#include "engine/replay/replay_recorder.h"
#include "engine/replay/replay_session.h"
#include "engine/services/host.h"
#include "support/test_world.h"

using namespace engine;

namespace {

// Notes, each frame, the keys down and an axis; presses "V" itself in its third update.
class InputLog : public Component {
  ENGINE_KIND(InputLog)
 public:
  std::vector<std::string> seen;
  void update() override {
    const Input& in = world().input();
    std::string line = in.keyDown("U") ? "U" : "";
    if (in.keyDown("V")) line.push_back('V');
    line.append(" ").append(std::to_string(in.axis("Horizontal1")));
    line.append(" ").append(std::to_string(in.controllerStick(1).y));
    line.append(" ").append(std::to_string(world().screen().width()));
    const SafeArea& safe = world().screen().safeArea();
    line.append(" safe ").append(std::to_string(safe.left)).append(",");
    line.append(std::to_string(safe.top)).append(",").append(std::to_string(safe.right));
    seen.push_back(line);
    if (seen.size() == 3) world().input().pressKey("V");
  }
};

}  // namespace

ENGINE_REGISTER(InputLog, Component)

namespace {

struct Recorded {
  std::vector<std::string> live;  // what the InputLog saw while recording
  ReplayReading reading;          // the file read back
};

// Records `frames` steps of 0.02 s of a world with an InputLog into a file named `name` (beside
// this process's id) and reads it back. `beforeStart` acts on the world before its header is
// taken, `beforeFrame(i, world)` before step i.
Recorded recordAndRead(const std::string& name, int frames,
                       const std::function<void(World&)>& beforeStart,
                       const std::function<void(int, World&)>& beforeFrame) {
  const std::string file =
      (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string();
  Recorded r;
  {
    TestWorld t;
    auto* log = t.world.create("log")->addComponent<InputLog>();
    ReplayRecorder recorder(t.world);
    beforeStart(t.world);
    const ReplayHeader header = prepareRecordedWorld(t.world, 1, "", nullptr, 1280, 720, "");
    // A recording that did not start leaves no frames, which the caller's count then fails on.
    const bool started = recorder.start(file, header);
    EXPECT_TRUE(started) << recorder.error();
    if (!started) return r;
    for (int i = 0; i < frames; ++i) {
      beforeFrame(i, t.world);
      recorder.beforeStep(0.02);
      t.world.step(0.02);
      recorder.afterStep();
    }
    recorder.finish(0, false);
    r.live = log->seen;
  }
  r.reading = readReplayFile(file);
  std::filesystem::remove(file);
  return r;
}

// What an InputLog sees when the recording is played into a fresh world.
std::vector<std::string> playedBack(const ReplayReading& reading) {
  TestWorld t;
  auto* log = t.world.create("log")->addComponent<InputLog>();
  preparePlaybackWorld(t.world, reading.replay.header, nullptr);
  ReplayPlayback playback(reading.replay.frames);
  while (!playback.done()) t.world.step(playback.feed(t.world));
  return log->seen;
}

TEST(ReplayRecorder, TakesThePlatformsInputAndHostMessagesAndPlaysThemBack) {
  const Recorded recorded = recordAndRead(
      "arena-recorder", 8,
      // As the platform sets it before the run.
      [](World& w) {
        w.screen().setSafeArea({100, 0, 100, 0});
      },
      [](int i, World& w) {
        Input& in = w.input();
        if (i == 1) in.pressKey("U");
        if (i == 2) in.setAxis("Horizontal1", 0.5f);
        if (i == 3) w.screen().setSafeArea({30, 10, 900, 0});
        if (i == 4) in.setControllerStick(1, {0, -1});
        if (i == 5) w.screen().setSize(800, 600);  // holds the right inset to 769
        if (i == 6) w.system<Host>().post({"nobody", "Hello", "x"});
      });
  const std::vector<std::string>& live = recorded.live;
  const ReplayReading& reading = recorded.reading;
  const std::vector<ReplayFrame>& frames = reading.replay.frames;
  ASSERT_EQ(frames.size(), 8u);
  EXPECT_EQ(frames[1].events.size(), 2u);  // "U" down and up
  EXPECT_TRUE(frames[3].events.empty());   // the world's own "V" is not the platform's
  EXPECT_EQ(frames[2].axes.size(), 1u);
  EXPECT_TRUE(frames[3].axes.empty());  // unchanged
  EXPECT_TRUE(frames[4].sticks.has_value());
  EXPECT_EQ(frames[5].screen, (std::pair{800, 600}));
  EXPECT_EQ(reading.replay.header.safeArea, (SafeArea{100, 0, 100, 0}));
  EXPECT_EQ(frames[3].safeArea, (SafeArea{30, 10, 900, 0}));
  EXPECT_EQ(frames[5].safeArea, (SafeArea{30, 10, 769, 0}));
  EXPECT_FALSE(frames[4].safeArea.has_value());
  ASSERT_EQ(frames[6].hostReplies.size(), 1u);
  EXPECT_EQ(frames[6].hostReplies[0].operation, "Hello");

  EXPECT_EQ(playedBack(reading), live);
  EXPECT_EQ(live[3].substr(0, 2), "V ");
  EXPECT_NE(live[0].find("safe 100,0,100"), std::string::npos) << live[0];
  EXPECT_NE(live[7].find("800 safe 30,10,769"), std::string::npos) << live[7];
}

// What the platform queues of the sticks, the screen and its safe area is recorded with the frame
// that takes it, as the state it leaves there: a turn and back within a frame is no change.
TEST(ReplayRecorder, QueuedChangesOfStateGoWithTheFrameThatTakesThem) {
  const Recorded recorded = recordAndRead(
      "arena-recorder-queued", 4, [](World&) {},
      [](int i, World& w) {
        Input& in = w.input();
        if (i == 1) {
          in.controllerStickMoved(1, {0, -1});
          in.safeAreaChanged({30, 10, 900, 0});
          in.screenResized(800, 600);  // holds the right inset to 769
        }
        if (i == 2) {
          in.screenResized(600, 800);
          in.screenResized(800, 600);
        }
      });
  const std::vector<std::string>& live = recorded.live;
  const std::vector<ReplayFrame>& frames = recorded.reading.replay.frames;
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_TRUE(frames[1].events.empty());  // state, not events
  EXPECT_EQ(frames[1].sticks, (std::pair{Vec2{}, Vec2{0, -1}}));
  EXPECT_EQ(frames[1].screen, (std::pair{800, 600}));
  EXPECT_EQ(frames[1].safeArea, (SafeArea{30, 10, 769, 0}));
  EXPECT_FALSE(frames[2].screen.has_value());
  EXPECT_FALSE(frames[2].safeArea.has_value());

  EXPECT_EQ(playedBack(recorded.reading), live);
  EXPECT_NE(live[1].find("-1.000000 800 safe 30,10,769"), std::string::npos) << live[1];
}

// A frame the platform measured past what a replay holds (the process was stopped for hours)
// or as no number runs as the recorder says, so the recording reads and plays the same steps.
TEST(ReplayRecorder, StepsOutOfTheRecordableRangeRunAsTheRecordedOnes) {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("arena-recorder-dt-" + std::to_string(::getpid())))
          .string();
  const std::pair<double, double> cases[] = {
      {0.02, 0.02}, {7200, replay_limits::kMaxStep}, {-1, 0}, {std::nan(""), 0}};
  TestWorld t;
  ReplayRecorder recorder(t.world);
  ReplayHeader header;
  header.gameVersion = gameVersion();
  ASSERT_TRUE(recorder.start(file, header)) << recorder.error();
  for (const auto& [live, run] : cases) {
    EXPECT_EQ(recorder.beforeStep(live), run) << live;
    t.world.step(run);
    recorder.afterStep();
  }
  recorder.finish(0, false);
  EXPECT_TRUE(recorder.error().empty()) << recorder.error();
  const ReplayReading reading = readReplayFile(file);
  std::filesystem::remove(file);
  ASSERT_EQ(reading.replay.frames.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(reading.replay.frames[i].dt, cases[i].second);
}

}  // namespace
