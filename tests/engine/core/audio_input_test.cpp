#include <gtest/gtest.h>

#include <limits>

#include "engine/core/audio.h"
#include "engine/core/input.h"
#include "support/test_world.h"

using namespace engine;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Notes whether a key read as down in each frame's update.
class KeyWatcher : public Component {
  ENGINE_KIND(KeyWatcher)
 public:
  std::string key = "U";
  std::string pressDuringUpdate;  // pressed once, from inside the next update
  std::vector<bool> seen;
  void update() override {
    seen.push_back(world().input().keyDown(key));
    if (!pressDuringUpdate.empty()) {
      world().input().pressKey(pressDuringUpdate);
      pressDuringUpdate.clear();
    }
  }
};

// Notes, in each handler, the screen's width, the safe area's left inset and the left controller
// stick as the frame holds them; counts the screen's turns between updates, as the audio ads'
// banner does.
class StateWatcher : public Component {
  ENGINE_KIND(StateWatcher)
 public:
  std::vector<std::string> seen;
  int turns = 0;
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixed"); }
  void update() override {
    note("update");
    if (world().screen().orientation() != last_) ++turns;
    last_ = world().screen().orientation();
  }

 private:
  void note(const char* handler) {
    const Screen& s = world().screen();
    seen.push_back(std::string(handler) + " " + std::to_string(s.width()) + " " +
                   std::to_string(s.safeArea().left) + " " +
                   std::to_string(world().input().controllerStick(0).x));
  }
  Screen::Orientation last_ = Screen::Orientation::Landscape;
};

struct CountingBackend : AudioBackend {
  std::vector<PlayedSound>* heard;
  explicit CountingBackend(std::vector<PlayedSound>* h) : heard(h) {}
  void play(const AudioClip& clip, Vec3 position, float volume, float globalVolume) override {
    heard->push_back({clip.name, position, volume, globalVolume});
  }
};

AudioClip clip(const char* name) {
  AudioClip c;
  c.name = name;
  return c;
}

}  // namespace

ENGINE_REGISTER(KeyWatcher, Component)
ENGINE_REGISTER(StateWatcher, Component)

TEST(Input, AxesStayWithinRangeAndReadZeroWhenReleased) {
  struct Case {
    float written, read;
  } cases[] = {{3, 1}, {-2, -1}, {0.5f, 0.5f}, {-0.25f, -0.25f}, {kNaN, 0}, {0, 0}};
  Input in;
  for (const auto& c : cases) {
    in.setAxis("Horizontal", c.written);
    EXPECT_EQ(in.axis("Horizontal"), c.read) << c.written;
  }
  in.setAxis("Vertical1", 1);
  in.setAxis("Vertical1", 0);
  EXPECT_EQ(in.axis("Vertical1"), 0.0f);
  EXPECT_EQ(in.axis("Unknown"), 0.0f);
}

TEST(Input, KeyIsDownForExactlyTheNextFrame) {
  TestWorld t;
  auto* watcher = t.world.create("watcher")->addComponent<KeyWatcher>();
  Input& in = t.world.input();
  t.frames(1);
  in.pressKey("U");
  in.pressKey("U");               // twice before a frame is still one press
  EXPECT_FALSE(in.keyDown("U"));  // not before the frame begins
  t.frames(3);
  EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true, false, false}));

  // Pressed from inside a frame: down through the whole of the following one.
  watcher->seen.clear();
  watcher->pressDuringUpdate = "U";
  t.frames(3);
  EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true, false}));

  // A paused game still sees keys: frames go on at time scale 0.
  watcher->seen.clear();
  t.world.setTimeScale(0);
  in.pressKey("U");
  t.frames(2);
  EXPECT_EQ(watcher->seen, (std::vector<bool>{true, false}));
}

// The platform queues the sticks, the screen's size and its safe area like its other input: the
// next frame applies them, in order, before its first handler.
TEST(Input, QueuedChangesOfStateReachTheWholeNextFrameInOrder) {
  TestWorld t;
  auto* watcher = t.world.create("watcher")->addComponent<StateWatcher>();
  Input& in = t.world.input();
  in.safeAreaChanged({30, 0, 0, 0});
  in.screenResized(800, 600);
  in.controllerStickMoved(0, {2, 0});  // held within -1..1
  in.controllerStickMoved(0, {0.5f, 0});
  EXPECT_EQ(t.world.screen().width(), 1280);  // nothing before the frame
  EXPECT_EQ(t.world.screen().safeArea().left, 0);
  EXPECT_EQ(in.controllerStick(0), (Vec2{}));
  t.frames(1);
  EXPECT_EQ(watcher->seen,
            (std::vector<std::string>{"start 800 30 0.500000", "fixed 800 30 0.500000",
                                      "update 800 30 0.500000"}));

  // Turned and turned back before a frame: the frame sees no turn; turned once, one.
  in.screenResized(600, 800);
  in.screenResized(800, 600);
  t.frames(1);
  EXPECT_EQ(watcher->turns, 0);
  in.screenResized(600, 800);
  t.frames(1);
  EXPECT_EQ(watcher->turns, 1);
}

TEST(Screen, SizeAndOrientation) {
  Screen s;
  s.setSize(720, 1280);
  EXPECT_EQ(s.orientation(), Screen::Orientation::Portrait);
  s.setSize(1280, 720);
  EXPECT_EQ(s.orientation(), Screen::Orientation::Landscape);
  s.setSize(0, -5);  // never an empty screen to divide by
  EXPECT_EQ(s.width(), 1);
  EXPECT_EQ(s.height(), 1);
}

TEST(Screen, SafeAreaStaysWithinTheScreenAsItTurns) {
  Screen s;
  s.setSize(1280, 720);
  s.setSafeArea({88, 0, 88, 24});
  EXPECT_EQ(s.safeArea(), (SafeArea{88, 0, 88, 24}));
  s.setSafeArea({-5, 10, 2000, 900});  // negative and oversized insets are held in
  EXPECT_EQ(s.safeArea(), (SafeArea{0, 0, 1279, 719}));
  s.setSafeArea({100, 0, 100, 0});
  s.setSize(150, 720);  // the asked-for insets come back when there is room again
  EXPECT_EQ(s.safeArea(), (SafeArea{100, 0, 49, 0}));
  s.setSize(1280, 720);
  EXPECT_EQ(s.safeArea(), (SafeArea{100, 0, 100, 0}));
}

TEST(Screen, DensityIsThePlatformsOrAPhonesShortSide) {
  Screen s;
  s.setSize(2400, 1080);
  EXPECT_FLOAT_EQ(s.density(), 3.0f);  // 1080 px over 360 dp
  s.setDensity(2.75f);
  EXPECT_FLOAT_EQ(s.density(), 2.75f);
  s.setDensity(std::nanf(""));
  EXPECT_FLOAT_EQ(s.density(), 3.0f);
}

TEST(Audio, RecordsEachSoundWithTheGlobalVolumeOfItsMoment) {
  std::vector<PlayedSound> heard;
  Audio a;
  a.setBackend(std::make_unique<CountingBackend>(&heard));
  a.setVolume(0.25f);
  a.playClipAtPoint(clip("shot"), {1, 2, 3}, 0.5f);
  a.setVolume(1);
  a.playClipAtPoint(clip("boom"), {4, 5, 6}, 1);
  a.playClipAtPoint(AudioClip{}, {0, 0, 0}, 1);  // no clip: nothing to play

  ASSERT_EQ(a.played().size(), 2u);
  EXPECT_EQ(a.played()[0].clip, "shot");
  EXPECT_EQ(a.played()[0].position, (Vec3{1, 2, 3}));
  EXPECT_EQ(a.played()[0].volume, 0.5f);
  EXPECT_EQ(a.played()[0].globalVolume, 0.25f);
  EXPECT_EQ(a.played()[1].clip, "boom");
  EXPECT_EQ(a.played()[1].globalVolume, 1.0f);
  ASSERT_EQ(heard.size(), 2u);  // forwarded to the backend as recorded
  EXPECT_EQ(heard[0].globalVolume, 0.25f);
  EXPECT_EQ(heard[1].position, (Vec3{4, 5, 6}));
}

TEST(Audio, RecordedNamesOutliveTheClipsPlayed) {
  const char* kLong = "a clip name longer than any short string";
  Audio a;
  a.playClipAtPoint(clip(kLong), {}, 1);  // the clip is gone after this line
  a.playClipAtPoint(clip("shot"), {}, 1);
  ASSERT_EQ(a.played().size(), 2u);
  EXPECT_EQ(a.played()[0].clip, kLong);
  a.clearPlayed();
  a.playClipAtPoint(clip(kLong), {}, 1);
  EXPECT_EQ(a.played().back().clip, kLong);
}

TEST(Audio, VolumesStayWithinRange) {
  struct Case {
    float written, kept;
  } cases[] = {{2, 1}, {-1, 0}, {0.3f, 0.3f}, {kNaN, 0}};
  Audio a;
  for (const auto& c : cases) {
    a.setVolume(c.written);
    EXPECT_EQ(a.volume(), c.kept) << c.written;
    a.playClipAtPoint(clip("x"), {}, c.written);
    EXPECT_EQ(a.played().back().volume, c.kept) << c.written;
  }
}

TEST(Audio, RecordKeepsTheLatestSoundsOfALongMatch) {
  Audio a;
  for (int i = 0; i < 25000; ++i) {
    a.playClipAtPoint(clip(i % 2 ? "odd" : "even"), {}, 1);
    // The record's room, not only its length, stays within the bound.
    if (a.played().capacity() > Audio::kRecordBound) FAIL() << "room " << a.played().capacity();
  }
  EXPECT_LE(a.played().size(), 10000u);
  EXPECT_GE(a.played().size(), 5000u);
  EXPECT_EQ(a.played().back().clip, "odd");
  a.clearPlayed();
  EXPECT_TRUE(a.played().empty());
}
