// Replay files: what is written reads back the same; another format or game version is refused
// with a message naming it; damage anywhere is refused or loses the frames after it, never more;
// counts and sizes past their limits are refused before anything is allocated for them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/replay/replay_bytes.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_records.h"
#include "engine/replay/replay_stream.h"

namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
using engine::Replay;
using engine::ReplayError;
using engine::ReplayFrame;
using engine::ReplayHeader;

fs::path scratch(const std::string& name) {
  fs::path dir =
      fs::temp_directory_path() / ("arena-replay-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ReplayHeader header() {
  ReplayHeader h;
  h.gameVersion = engine::gameVersion();
  h.seed = 0xfedcba9876543210ull;
  h.scene = "Game";
  h.screenWidth = 1920;
  h.screenHeight = 1080;
  h.safeArea = {88, 0, 88, 24};
  h.store = {{"money", 1000}, {"name", std::string("Ann")}};
  return h;
}

// A frame with every kind of thing a frame can carry.
ReplayFrame fullFrame(int i) {
  ReplayFrame f;
  f.dt = 1.0 / 60 + i * 1e-7;
  using T = InputEvent::Type;
  f.events = {{T::PointerDown, InputEvent::Device::Touch, 2, {190.5f, 180}, {}, 0, false},
              {T::PointerMove, InputEvent::Device::Mouse, 0, {-3, 4}, {}, 0, false},
              {T::KeyDown, {}, 0, {}, "Space", 0, false},
              {T::Text, {}, 0, {}, "汉字", 0, false},
              {T::Wheel, {}, 0, {}, {}, -2, false},
              {T::Focus, {}, 0, {}, {}, 0, true}};
  f.sticks = std::pair{engine::Vec2{0.5f, -1}, engine::Vec2{0, 0.25f}};
  f.axes = {{"Horizontal1", 1}, {"Vertical1", -0.5f}};
  f.screen = std::pair{720, 1280};
  f.safeArea = engine::SafeArea{0, 88, 0, 24};
  f.hostReplies = {{"AdEmpty", "ReceiveRewardFromAndroid", "Reward"}};
  return f;
}

fs::path writeReplay(const fs::path& dir, int frames, const ReplayHeader& h = header()) {
  const fs::path file = dir / "test.replay";
  engine::ReplayWriter w;
  EXPECT_TRUE(w.open(file.string(), h)) << w.error();
  ReplayFrame plain;
  plain.dt = 0.02;
  for (int i = 0; i < frames; ++i) w.frame(i % 7 == 0 ? fullFrame(i) : plain);
  w.finish({0x1234, false});
  return file;
}

// A file of these block payloads, each with a good checksum.
std::string framedFile(const std::vector<std::string>& payloads) {
  namespace bytes = engine::replay_bytes;
  bytes::Writer file;
  for (char c : bytes::kMagic) file.u8(static_cast<uint8_t>(c));
  file.u32(engine::kReplayFormat);
  uint32_t index = 0;
  for (const std::string& payload : payloads) {
    file.u32(static_cast<uint32_t>(payload.size()));
    file.bytes() += payload;
    file.u32(bytes::blockChecksum(index++, payload));
  }
  return file.bytes();
}

bool sameEvents(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].type != b[i].type || a[i].device != b[i].device || a[i].pointer != b[i].pointer ||
        a[i].position != b[i].position || a[i].text != b[i].text || a[i].amount != b[i].amount ||
        a[i].focused != b[i].focused)
      return false;
  return true;
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
  const fs::path dir = scratch("roundtrip");
  const fs::path file = writeReplay(dir, 70);  // three blocks of frames
  const engine::ReplayReading r = engine::readReplayFile(file.string());
  EXPECT_FALSE(r.cutShort);
  EXPECT_EQ(r.replay.header.seed, header().seed);
  EXPECT_EQ(r.replay.header.scene, "Game");
  EXPECT_EQ(r.replay.header.screenWidth, 1920);
  EXPECT_EQ(r.replay.header.safeArea, header().safeArea);
  EXPECT_EQ(r.replay.header.store, header().store);
  ASSERT_EQ(r.replay.frames.size(), 70u);
  for (int i : {0, 7, 63}) {
    const ReplayFrame& got = r.replay.frames[static_cast<size_t>(i)];
    const ReplayFrame want = fullFrame(i);
    EXPECT_EQ(got.dt, want.dt);  // bit for bit
    EXPECT_TRUE(sameEvents(got.events, want.events));
    EXPECT_EQ(got.sticks, want.sticks);
    EXPECT_EQ(got.axes, want.axes);
    EXPECT_EQ(got.screen, want.screen);
    EXPECT_EQ(got.safeArea, want.safeArea);
    ASSERT_EQ(got.hostReplies.size(), 1u);
    EXPECT_EQ(got.hostReplies[0].text, "Reward");
  }
  EXPECT_FALSE(r.replay.frames[1].sticks.has_value());
  EXPECT_FALSE(r.replay.frames[1].safeArea.has_value());
  ASSERT_TRUE(r.replay.end.has_value());
  EXPECT_EQ(r.replay.end->stateHash, 0x1234u);
  fs::remove_all(dir);
}

TEST(ReplayFile, AnotherGameVersionIsRefusedWithItsName) {
  const fs::path dir = scratch("version");
  ReplayHeader h = header();
  h.gameVersion = "arena-0000other";
  // Its header otherwise as this version writes it, or laid out in some other way after the
  // version: the version is what the message names.
  engine::replay_bytes::Writer otherLayout;
  otherLayout.u8(engine::replay_records::kHeader);
  otherLayout.text("arena-0000other");
  otherLayout.u8(0xEE);
  const std::string files[] = {bytesOf(writeReplay(dir, 3, h)), framedFile({otherLayout.bytes()})};
  for (const std::string& file : files) {
    try {
      engine::readReplay(file);
      ADD_FAILURE() << "read a replay of another version";
    } catch (const ReplayError& e) {
      EXPECT_EQ(std::string(e.what()),
                "recorded by version arena-0000other of the game; this is "
                "version " +
                    std::string(engine::gameVersion()) + ", which cannot play it back");
    }
  }
  fs::remove_all(dir);
}

TEST(ReplayFile, AnotherFormatIsRefusedWithItsNumber) {
  const fs::path dir = scratch("format");
  std::string bytes = bytesOf(writeReplay(dir, 3));
  bytes[8] = 7;  // the format's low byte
  EXPECT_THROW(
      {
        try {
          engine::readReplay(bytes);
        } catch (const ReplayError& e) {
          EXPECT_STREQ(e.what(), "a replay of file format 7; this game reads format 2");
          throw;
        }
      },
      ReplayError);
  fs::remove_all(dir);
}

// Each byte in turn, flipped: the file is refused, or (a block's length now reaching past the
// end) it reads as cut short there, never with more than the frames before that block.
TEST(ReplayFile, AFlippedByteAnywhereIsRefusedOrCutsTheReplayShort) {
  const fs::path dir = scratch("flip");
  const std::string good = bytesOf(writeReplay(dir, 40));
  const size_t whole = engine::readReplay(good).replay.frames.size();
  int refused = 0, cut = 0;
  for (size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0xFF);
    try {
      const engine::ReplayReading r = engine::readReplay(bad);
      EXPECT_TRUE(r.cutShort) << "byte " << i;
      EXPECT_LT(r.replay.frames.size(), whole) << "byte " << i;
      ++cut;
    } catch (const ReplayError&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
  fs::remove_all(dir);
}

TEST(ReplayFile, AFileCutShortPlaysItsWholeBlocks) {
  const fs::path dir = scratch("cut");
  const std::string good = bytesOf(writeReplay(dir, 70));
  const engine::ReplayReading r = engine::readReplay(good.substr(0, good.size() - 10));
  EXPECT_TRUE(r.cutShort);
  EXPECT_FALSE(r.replay.end.has_value());
  EXPECT_EQ(r.replay.frames.size(), 60u);                             // two whole blocks of 30
  EXPECT_THROW(engine::readReplay(good.substr(0, 20)), ReplayError);  // no whole header
  EXPECT_THROW(engine::readReplay(good + "x"), ReplayError);          // past the end record
  fs::remove_all(dir);
}

// Frame records past a limit or out of range, each in a block with a good checksum.
TEST(ReplayFile, ValuesPastTheirLimitsAreRefused) {
  namespace bytes = engine::replay_bytes;
  auto fileWith = [](const std::function<void(bytes::Writer&)>& frameBody) {
    bytes::Writer h, f;
    engine::replay_records::writeHeader(h, header());
    f.u8(engine::replay_records::kFrame);
    frameBody(f);
    return framedFile({h.bytes(), f.bytes()});
  };
  struct Case {
    const char* what;
    std::function<void(bytes::Writer&)> body;
  };
  const Case cases[] = {
      {"a step that is not a number", [](bytes::Writer& w) { w.f64(std::nan("")); }},
      {"a negative step", [](bytes::Writer& w) { w.f64(-0.01); }},
      {"four billion events",
       [](bytes::Writer& w) {
         w.f64(0.02);
         w.u32(0xFFFFFFFFu);
       }},
      {"an event of no known type",
       [](bytes::Writer& w) {
         w.f64(0.02);
         w.u32(1);
         w.u8(99);
         w.bytes().append(30, '\0');
       }},
      {"a key name of a gigabyte",
       [](bytes::Writer& w) {
         w.f64(0.02);
         w.u32(1);
         w.u8(static_cast<uint8_t>(InputEvent::Type::KeyDown));
         w.u8(0);
         w.i32(0);
         w.f32(0);
         w.f32(0);
         w.u32(1u << 30);
       }},
  };
  for (const Case& c : cases) {
    const std::string file = fileWith(c.body);
    EXPECT_THROW(engine::readReplay(file), ReplayError) << c.what;
  }
}

// What the reader refuses is never written: a header is refused before any file is made, and
// a frame ends the file before it, so what came before stays playable.
TEST(ReplayFile, TheWriterKeepsOutWhatTheReaderWouldRefuse) {
  const fs::path dir = scratch("unreadable");
  struct HeaderCase {
    const char* what;
    std::function<void(ReplayHeader&)> change;
  };
  const HeaderCase headers[] = {
      {"a stored text over the limit",
       [](ReplayHeader& h) {
         h.store["notes"] = std::string(engine::replay_limits::kText + 1, 'x');
       }},
      {"a scene name of 300 letters", [](ReplayHeader& h) { h.scene = std::string(300, 's'); }},
      {"a screen wider than any", [](ReplayHeader& h) { h.screenWidth = 70000; }},
      {"a screen taller than the window opens", [](ReplayHeader& h) { h.screenHeight = 16385; }},
  };
  for (const HeaderCase& c : headers) {
    ReplayHeader h = header();
    c.change(h);
    const fs::path file = dir / "header.replay";
    engine::ReplayWriter w;
    EXPECT_FALSE(w.open(file.string(), h)) << c.what;
    EXPECT_NE(w.error().find("the header cannot be recorded"), std::string::npos) << w.error();
    EXPECT_FALSE(fs::exists(file)) << c.what;
  }
  struct FrameCase {
    const char* what;
    std::function<void(ReplayFrame&)> change;
  };
  const FrameCase frames[] = {
      {"more events than a frame holds",
       [](ReplayFrame& f) {
         f.events.assign(engine::replay_limits::kEventsPerFrame + 1, fullFrame(0).events[1]);
       }},
      {"a typed text over the limit",
       [](ReplayFrame& f) {
         f.events = {{InputEvent::Type::Text, {}, 0, {}, std::string(70000, 'a'), 0, false}};
       }},
      {"an axis name of 300 letters",
       [](ReplayFrame& f) {
         f.axes = {{std::string(300, 'a'), 1}};
       }},
      {"an axis that is not a number",
       [](ReplayFrame& f) {
         f.axes = {{"Fire", std::nanf("")}};
       }},
      {"a step of two hours", [](ReplayFrame& f) { f.dt = 7200; }},
      {"a screen narrower than the window opens",
       [](ReplayFrame& f) {
         f.screen = std::pair{63, 720};
       }},
  };
  for (const FrameCase& c : frames) {
    const fs::path file = dir / "frames.replay";
    engine::ReplayWriter w;
    ASSERT_TRUE(w.open(file.string(), header())) << w.error();
    for (int i = 0; i < 40; ++i) w.frame(fullFrame(i));
    ReplayFrame bad = fullFrame(40);
    c.change(bad);
    w.frame(bad);
    w.frame(fullFrame(41));
    w.finish({1, false});
    EXPECT_NE(w.error().find("frame 40 cannot be recorded"), std::string::npos)
        << c.what << ": " << w.error();
    engine::ReplayReading r;
    EXPECT_NO_THROW(r = engine::readReplayFile(file.string())) << c.what;
    EXPECT_TRUE(r.cutShort) << c.what;
    EXPECT_EQ(r.replay.frames.size(), 40u) << c.what;
  }
  fs::remove_all(dir);
}

// A header or a screen-size record may ask only for a screen the window opens at (64..16384 a
// side), and a safe area only for insets within one: a playback draws at that size.
TEST(ReplayFile, ScreensTheWindowDoesNotOpenAtAreRefused) {
  namespace bytes = engine::replay_bytes;
  struct Case {
    const char* what;
    int width, height;                          // the header's
    std::optional<std::pair<int, int>> screen;  // a frame's record
    std::optional<engine::SafeArea> safeArea;   // a frame's record
    const char* refusal;                        // empty: it opens
  };
  const Case cases[] = {
      {"the largest screen", 16384, 16384, std::pair{64, 64}, engine::SafeArea{16383, 0, 0, 0}, ""},
      {"a header of 65535x65535", 65535, 65535, {}, {}, "a screen side of 65535 pixels"},
      {"a header 63 wide", 63, 720, {}, {}, "a screen side of 63 pixels"},
      {"a record 16385 wide", 1280, 720, std::pair{16385, 100}, {}, "a screen side of 16385"},
      {"a negative inset", 1280, 720, {}, engine::SafeArea{0, -1, 0, 0}, "a safe-area inset"},
      {"an inset of a screen side",
       1280,
       720,
       {},
       engine::SafeArea{16384, 0, 0, 0},
       "a safe-area inset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReplayHeader h = header();
    h.screenWidth = c.width;
    h.screenHeight = c.height;
    ReplayFrame f;
    f.screen = c.screen;
    f.safeArea = c.safeArea;
    bytes::Writer head, frame;
    engine::replay_records::writeHeader(head, h);
    engine::replay_records::writeFrame(frame, f);
    const std::string file = framedFile({head.bytes(), frame.bytes()});
    if (*c.refusal == '\0') {
      const engine::ReplayReading r = engine::readReplay(file);
      ASSERT_EQ(r.replay.frames.size(), 1u);
      EXPECT_EQ(r.replay.frames[0].safeArea, c.safeArea);
      continue;
    }
    try {
      engine::readReplay(file);
      ADD_FAILURE() << "opened";
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
    }
  }
}

// Frames whose steps add up to more than the largest file's frames at the longest frame the game
// plays in full are refused when the file is opened, before a frame plays; the writer ends a
// run's file before the frame that would pass that.
TEST(ReplayFile, FramesLongerInAllThanAnyRunAreRefusedOnOpening) {
  namespace limits = engine::replay_limits;
  engine::replay_bytes::Writer empty;
  engine::replay_records::writeFrame(empty, ReplayFrame{});
  ASSERT_EQ(empty.bytes().size(), limits::kFrameBytesMin);  // what the bound counts frames by
  const int fit = static_cast<int>(limits::kSeconds / limits::kMaxStep);  // 282 hours
  auto hours = [](int frames) {
    engine::replay_bytes::Writer head, body;
    engine::replay_records::writeHeader(head, header());
    ReplayFrame f;
    f.dt = limits::kMaxStep;
    for (int i = 0; i < frames; ++i) engine::replay_records::writeFrame(body, f);
    return framedFile({head.bytes(), body.bytes()});
  };
  const auto stream = engine::ReplayStream::ofBytes(hours(fit));
  EXPECT_EQ(stream->frameCount(), static_cast<size_t>(fit));
  EXPECT_EQ(stream->seconds(), fit * limits::kMaxStep);
  try {
    engine::ReplayStream::ofBytes(hours(fit + 1));
    ADD_FAILURE() << "opened";
  } catch (const ReplayError& e) {
    EXPECT_STREQ(e.what(),
                 "its frames add up to more than 282 hours, longer than a run of the game can "
                 "have recorded");
  }

  const fs::path dir = scratch("long");
  const fs::path file = dir / "long.replay";
  engine::ReplayWriter w;
  ASSERT_TRUE(w.open(file.string(), header())) << w.error();
  ReplayFrame hour;
  hour.dt = limits::kMaxStep;
  for (int i = 0; i <= fit; ++i) w.frame(hour);
  w.finish({1, false});
  EXPECT_NE(w.error().find("outlasted the longest replay"), std::string::npos) << w.error();
  const auto written = engine::ReplayStream::openFile(file.string());
  EXPECT_TRUE(written->cutShort());
  EXPECT_EQ(written->frameCount(), static_cast<size_t>(fit));
  fs::remove_all(dir);
}

// A playback reads the file as it goes, a block at a time: a block damaged after the file was
// opened plays the frames before it and then stops with a message. Only a regular file is read,
// and a FIFO is refused at once rather than waited on.
TEST(ReplayFile, APlaybackReadsTheFileBlockByBlock) {
  const fs::path dir = scratch("stream");
  const fs::path file = writeReplay(dir, 70);  // blocks of 30, 30 and 10 frames
  const std::string good = bytesOf(file);
  const auto stream = engine::ReplayStream::openFile(file.string());
  ASSERT_EQ(stream->frameCount(), 70u);
  ReplayFrame f;
  for (int i = 0; i < 30; ++i) stream->next(f);
  {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(good.size() - 30));  // inside the last block
    out.put(static_cast<char>(good[good.size() - 30] ^ 0xFF));
  }
  for (int i = 30; i < 60; ++i) {
    ASSERT_NO_THROW(stream->next(f)) << i;
    EXPECT_EQ(f.dt, i % 7 == 0 ? fullFrame(i).dt : 0.02) << i;
  }
  try {
    stream->next(f);
    ADD_FAILURE() << "read a damaged block";
  } catch (const ReplayError& e) {
    EXPECT_NE(std::string(e.what()).find("changed since it was opened"), std::string::npos)
        << e.what();
  }

  const fs::path fifo = dir / "fifo.replay";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& notAFile : {fifo, dir}) {
    try {
      engine::ReplayStream::openFile(notAFile.string());
      ADD_FAILURE() << notAFile;
    } catch (const ReplayError& e) {
      EXPECT_STREQ(e.what(), "not a regular file");
    }
  }
  fs::remove_all(dir);
}

}  // namespace
