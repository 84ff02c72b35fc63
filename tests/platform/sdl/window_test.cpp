// The arena program itself: one short run on SDL's dummy video driver (no display needed), and
// the clear refusal when there is no display at all.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef ARENA_WINDOW_BIN

namespace fs = std::filesystem;

namespace {

// The result of one program run. Status is the exit code, or -1 when there was no normal exit; err
// holds standard error only.
struct Outcome {
  int status = -1;
  std::string err;
};

// A fresh folder for one test, emptied first because a process id can be reused. The caller
// removes it at the end, so a test stopped by a failed ASSERT leaves its folder behind for a look.
fs::path scratch(const std::string& name) {
  fs::path dir =
      fs::temp_directory_path() / ("arena-window-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Runs the program through the shell and waits for it. `env` goes to the env command, so it may
// hold assignments as well as "-u NAME"; `args` is pasted in unquoted, so the shell splits it and
// '' in it becomes an empty argument. Runs given the same `dir` share the store, while err is
// overwritten by each run.
Outcome arena(const fs::path& dir, const std::string& env, const std::string& args) {
  std::string command = "env " + env + " " + ARENA_WINDOW_BIN + " --content " + ARENA_TEST_DIR +
                        "/platform/sdl/data --mute --store " + (dir / "store").string() + " " +
                        args + " >/dev/null 2>" + (dir / "err").string();
  Outcome r;
  int s = std::system(command.c_str());
  // std::system returns a wait status with the exit code packed inside, so it has to be unpacked
  // before it can be compared with 0, 1, 2 or 64.
  r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  std::ifstream in(dir / "err");
  std::stringstream text;
  text << in.rdbuf();
  r.err = text.str();
  return r;
}

const char* kDummy = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// The first bytes of a file: its format's signature.
std::string head(const fs::path& file, size_t n) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  // A file shorter than n gives a shorter string and a missing one an empty string, so a
  // comparison with a signature fails instead of matching padding.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

const std::string kPngSignature = "\x89PNG\r\n\x1a\n", kBmpSignature = "BM";

// Runs the same scene once for each file format and checks the file's signature, its size and
// three known pixels.
TEST(WindowProgram, RunsTheSceneAndSavesItsLastFrame) {
  fs::path dir = scratch("run");
  // The file's name says its format; the frame is the same in both.
  for (const auto& [name, signature] :
       {std::pair{"shot.bmp", kBmpSignature}, std::pair{"shot.png", kPngSignature}}) {
    SCOPED_TRACE(name);
    fs::path shot = dir / name;
    Outcome r = arena(dir, kDummy,
                      "--scene Window --seconds 0.3 --size 320x180 --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(head(shot, signature.size()), signature);
    // The window's frame is opaque: its PNG has no alpha channel (colour type 2, RGB).
    if (signature == kPngSignature) {
      // Byte 26 of a PNG is the colour type: 8 bytes of signature, 4 of chunk length, 4 of chunk
      // name, 4 of width, 4 of height and 1 of bit depth come before it.
      EXPECT_EQ(head(shot, 26).back(), 2);
    }
    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // The loader picks a pixel layout to suit the file, often 24 bits; the pixel reader below
    // needs 32 bits in a known channel order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 320);
    ASSERT_EQ(s->h, 180);
    // Reads a pixel with y counted from the bottom, as the engine does: yUp 0 is row 179 of the
    // surface. The mask drops alpha, leaving 0xRRGGBB.
    auto pixel = [&](int x, int yUp) {
      auto* row = static_cast<const uint8_t*>(s->pixels) + (179 - yUp) * s->pitch;
      return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffffu;
    };
    EXPECT_EQ(pixel(319, 0), 0x334d66u);    // the camera's background
    // The scene shows ten pixels to a unit around the screen's centre (160, 90): 160 + 8 * 10 =
    // 240 and 90 + 4 * 10 = 130. By the same sum, world x -8 below is pixel 80.
    EXPECT_EQ(pixel(240, 130), 0x00ff00u);  // the marker at world (8, 4)
    EXPECT_EQ(pixel(80, 10), 0xccb380u);    // the floor quad at world x -8
    SDL_FreeSurface(s);
  }
  fs::remove_all(dir);
}

TEST(WindowProgram, TheArtSheetDrawsEveryLookWithoutADisplay) {
  fs::path dir = scratch("sheet");
  for (const auto& [name, signature] :
       {std::pair{"sheet.bmp", kBmpSignature}, std::pair{"sheet.png", kPngSignature}}) {
    SCOPED_TRACE(name);
    fs::path sheet = dir / name;
    // Both display variables are removed and no dummy driver is asked for, so a sheet that needed
    // a window would fail here.
    Outcome r = arena(dir, "-u DISPLAY -u WAYLAND_DISPLAY", "--art-sheet " + sheet.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(head(sheet, signature.size()), signature);
    SDL_Surface* s = IMG_Load(sheet.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->h, 150);  // the test catalogue's one look: one row of cells
    SDL_FreeSurface(s);
  }
  // The folder "missing" is never created, so the sheet cannot be written, and that must show in
  // the exit code.
  Outcome bad = arena(dir, "", "--art-sheet " + (dir / "missing" / "x.bmp").string());
  EXPECT_EQ(bad.status, 1);
  fs::remove_all(dir);
}

TEST(WindowProgram, AnUnknownSceneIsNamedAndStopsTheStart) {
  fs::path dir = scratch("scene");
  Outcome r = arena(dir, kDummy, "--scene Nowhere --seconds 0.1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Nowhere"), std::string::npos) << r.err;
  // The run's replay is kept apart from the rotation, and the message says where.
  const std::string kept = "the replay of this run is kept in ";
  const size_t at = r.err.find(kept);
  ASSERT_NE(at, std::string::npos) << r.err;
  // The path runs from the end of the phrase to the end of its line. The ASSERT above has to come
  // first, since this arithmetic means nothing when the phrase was not found.
  const std::string path = r.err.substr(at + kept.size(), r.err.find('\n', at) - at - kept.size());
  EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_NE(path.find("-error.replay"), std::string::npos) << path;
  fs::remove_all(dir);
}

TEST(WindowProgram, BadOptionsAreRefusedNamingTheOption) {
  fs::path dir = scratch("options");
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--seconds 0", "arena: --seconds: 0 is not a number above 0 and up to 1000000000"},
      {"--seconds 1e10", "arena: --seconds: 1e10 is not a number above 0 and up to 1000000000"},
      {"--size 0x0", "arena: --size: 0x0 is not WxH with each side 64..16384"},
      {"--size 16385x100", "arena: --size: 16385x100 is not WxH with each side 64..16384"},
      {"--safe-area 1,2,3", "arena: --safe-area: 1,2,3 is not four insets L,T,R,B, each 0..16384"},
      {"--zoom 11", "arena: --zoom: 11 is not a whole number from -10 to 10"},
      {"--seed -1", "arena: --seed: -1 is not a whole number from 0 to 9000000000000000"},
      {"--seed 1e3", "arena: --seed: 1e3 is not a whole number from 0 to 9000000000000000"},
      {"--scene", "arena: --scene: 1 required NAME missing"},
      {"--screenshot shot.jpg", "arena: --screenshot: shot.jpg is not a .png or .bmp file name"},
      {"--art-sheet sheet", "arena: --art-sheet: sheet is not a .png or .bmp file name"},
      {"--replay x.replay --speed 0", "arena: --speed: 0 is not a whole number from 1 to 16"},
      {"--replay x.replay --speed 17", "arena: --speed: 17 is not a whole number from 1 to 16"},
      {"--speed 2", "arena: --speed requires --replay"},
      {"--replay '' --speed 2", "arena: --replay: an empty value is not a file"},
      {"--frames 2", "arena: not expected: --frames 2"},
  };
  // The arguments end the command line, so in the "--scene" case nothing follows the option and
  // its value really is missing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = arena(dir, kDummy, c.args);
    // 64 is EX_USAGE of sysexits.h, which keeps a mistyped option apart from the 1 of a failed
    // start and the 2 of a missing display.
    EXPECT_EQ(r.status, 64);
    // rfind with position 0 tests for a prefix: the message must be the very first output, with
    // the usage text on the next line.
    EXPECT_EQ(r.err.rfind(std::string(c.message) + "\nUsage: arena", 0), 0u) << r.err;
  }
  fs::remove_all(dir);
}

#ifdef ARENA_DRIVER_BIN
// The line "arena: replay PATH, state hash: H" the window prints at its end, as (PATH, H).
std::pair<std::string, std::string> replayLine(const std::string& err) {
  // The last such line counts, hence rfind. The hash ends at a comma or a newline, so text after
  // it on the line is left out: "arena: replay a.replay, state hash: 12ab, more" gives
  // ("a.replay", "12ab"). A missing line gives two empty strings, which the caller's checks on
  // folder and length then reject.
  const std::string head = "arena: replay ", mid = ", state hash: ";
  const size_t at = err.rfind(head);
  if (at == std::string::npos) return {};
  const size_t comma = err.find(mid, at);
  const size_t end = err.find_first_of(",\n", comma + mid.size());
  if (comma == std::string::npos) return {};
  return {err.substr(at + head.size(), comma - at - head.size()),
          err.substr(comma + mid.size(), end - comma - mid.size())};
}

// Records a run, then plays the file back in the headless driver and in the window. All of them
// must end in the same state hash, which is how a step that does not repeat exactly would show.
TEST(WindowProgram, ARunIsRecordedAndPlaysBackToItsHash) {
  fs::path dir = scratch("replay");
  Outcome run = arena(dir, kDummy, "--scene Window --seconds 0.4 --size 320x180");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto [file, hash] = replayLine(run.err);
  // The recording lands in the store folder given to the run, so the test finds it inside its own
  // scratch folder.
  ASSERT_EQ(fs::path(file).parent_path(), dir / "store" / "replays") << run.err;
  ASSERT_EQ(hash.size(), 16u) << run.err;

  const fs::path out = dir / "driver-out";
  const std::string driver = std::string(ARENA_DRIVER_BIN) + " --content " + ARENA_TEST_DIR +
                             "/platform/sdl/data --replay " + file + " >" + out.string();
  EXPECT_EQ(std::system(driver.c_str()), 0);
  std::ifstream printed(out);
  std::string line;
  std::getline(printed, line);
  // The driver's first line of output must be the hash alone, in exactly this form.
  EXPECT_EQ(line, "state hash: " + hash);

  // The two ends of the range --speed accepts. Speed may change how fast the recording goes by,
  // but not the state it ends in.
  for (const char* speed : {"1", "16"}) {
    SCOPED_TRACE(speed);
    Outcome played =
        arena(dir, kDummy, "--replay " + file + " --size 320x180 --speed " + std::string(speed));
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.err.find("state hash: " + hash), std::string::npos) << played.err;
    EXPECT_EQ(played.err.find("the recording ended with"), std::string::npos) << played.err;
  }
  fs::remove_all(dir);
}
#endif

// The one line of `err` that starts with `head`, without it; empty when there is none.
std::string lineAfter(const std::string& err, const std::string& head) {
  // Only the first occurrence is looked at, and it must open a line: at offset 0 or right after a
  // newline. When the line is the last one and has no newline, the length passed to substr is huge
  // and is cut at the end of the text.
  const size_t at = err.find(head);
  if (at == std::string::npos || (at > 0 && err[at - 1] != '\n')) return {};
  const size_t from = at + head.size();
  return err.substr(from, err.find('\n', from) - from);
}

// The step names of a --timing list ("sdl 1.2, window 0.4, ..."), in order; each step must have
// its milliseconds with one decimal.
std::vector<std::string> stepNames(const std::string& list) {
  std::vector<std::string> names;
  // After the last step `from` becomes list.size() + 2, which ends the loop. An empty list still
  // goes round once and is reported as a bad step, so a missing timing line cannot pass as a list
  // without steps.
  for (size_t from = 0; from <= list.size();) {
    const size_t end = std::min(list.find(", ", from), list.size());
    const std::string step = list.substr(from, end - from);
    const size_t space = step.rfind(' ');
    double ms = -1;
    char tail = 0;
    // A result of 1 means the number was read and the %c after it found nothing left over. The
    // point must be second from the end: in "sdl 1.2", 7 characters long, it is at index 5. A bad
    // step is returned as the only name, so the caller's comparison fails and prints it.
    if (space == std::string::npos ||
        std::sscanf(step.c_str() + space, " %lf%c", &ms, &tail) != 1 || ms < 0 ||
        step.find('.', space) != step.size() - 2)
      return {"bad step: " + step};
    names.push_back(step.substr(0, space));
    from = end + 2;
  }
  return names;
}

// What scripts/startup-time reads: one line at the first presented frame with every step of the
// start in order and the moment of the present, one with what waits until then, each once.
TEST(WindowProgram, TimingNamesEachStepOfTheStartOnce) {
  fs::path dir = scratch("timing");
  Outcome r = arena(dir, kDummy, "--scene Window --seconds 0.3 --size 320x180 --timing");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string first = lineAfter(r.err, "arena: timing: ");
  const size_t tail = first.find("; first frame ");
  ASSERT_NE(tail, std::string::npos) << r.err;
  // The comparison is exact, so adding, renaming or reordering a step of the start means changing
  // this list too.
  EXPECT_EQ(stepNames(first.substr(0, tail)),
            (std::vector<std::string>{"sdl", "window", "renderer", "world", "replay", "scene",
                                      "painter", "events", "step", "draw", "paint", "present"}));
  double sinceMain = -1;
  long long at = -1;
  char end = 0;
  // Exactly 2 conversions: a third would mean that %c found text after "ns", and fewer that the
  // wording had changed.
  EXPECT_EQ(
      std::sscanf(first.c_str() + tail, "; first frame %lf ms after main, presented at %lld ns%c",
                  &sinceMain, &at, &end),
      2)
      << first;
  EXPECT_GT(sinceMain, 0);
  EXPECT_GT(at, 0);
  EXPECT_EQ(stepNames(lineAfter(r.err, "arena: timing after the first frame: ")),
            (std::vector<std::string>{"controllers", "audio"}));
  // The first mention of any timing is also the last "arena: timing:" line, so that line appears
  // once and comes before the one about what waits for the first frame.
  EXPECT_EQ(r.err.find("arena: timing"), r.err.rfind("arena: timing:")) << r.err;
  EXPECT_EQ(r.err.find("arena: timing after"), r.err.rfind("arena: timing after")) << r.err;
  // Without --timing nothing about timing may be printed.
  Outcome quiet = arena(dir, kDummy, "--scene Window --seconds 0.1 --size 320x180");
  EXPECT_EQ(quiet.err.find("arena: timing"), std::string::npos) << quiet.err;
  fs::remove_all(dir);
}

TEST(WindowProgram, WithoutADisplayItSaysSoAndExitsWithTwo) {
  fs::path dir = scratch("nodisplay");
  // Asks for the x11 driver by name while no display is set, so the dummy driver cannot step in
  // and opening the window has to fail.
  Outcome r = arena(dir, "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--seconds 0.1");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  fs::remove_all(dir);
}

}  // namespace

#endif
