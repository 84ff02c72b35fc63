// The game window driven by a real X server's mouse and keyboard: under Xvfb, xdotool presses the
// respawn control, walks with W and holds the left button toward the upper right; the last frame
// shows the match (no start panel) and the aim stick's knob pushed toward the mouse.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifdef ARENA_WINDOW_BIN

namespace fs = std::filesystem;

namespace {

bool have(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(MousePlay, XdotoolRespawnsAndAimsWithTheMouseUnderXvfb) {
  if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
  fs::path dir = fs::temp_directory_path() / ("arena-mouse-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path shot = dir / "shot.bmp", script = dir / "play.sh";
  {
    std::ofstream s(script);
    s << "set -e\n"
      << ARENA_WINDOW_BIN
      << " --scene Game --mute --software --seed 5 --seconds 7 --size 1280x720 --store "
      << (dir / "store").string() << " --screenshot " << shot.string() << " 2>"
      << (dir / "err").string() << " &\n"
      << "pid=$!\n"
      << "wid=$(xdotool search --sync --name '^Arena$' | head -1)\n"
      << "sleep 2\n"
      // The respawn control sits in the middle of the screen; a second press does no harm.
      << "xdotool mousemove --window $wid 640 360 click 1\n"
      << "sleep 0.5\n"
      << "xdotool mousemove --window $wid 640 360 click 1\n"
      << "xdotool keydown w; sleep 0.5; xdotool keyup w\n"
      << "xdotool mousemove --window $wid 1000 150 mousedown 1\n"
      << "wait $pid\n"
      << "xdotool mouseup 1 || true\n";
  }
  // The X11 and D-Bus client libraries that SDL loads keep a few allocations to the end of the
  // process; the leak check belongs to the tests of our own code, not to theirs.
  std::string command =
      "ASAN_OPTIONS=detect_leaks=0 timeout 60 xvfb-run -a -s '-screen 0 1280x720x24' sh " +
      script.string() + " >" + (dir / "out").string() + " 2>&1";
  int status = std::system(command.c_str());
  std::ifstream err(dir / "err");
  std::stringstream errText;
  errText << err.rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errText.str();

  SDL_Surface* raw = SDL_LoadBMP(shot.string().c_str());
  ASSERT_NE(raw, nullptr) << SDL_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->h, 720);
  auto pixel = [&](int x, int yUp) {
    auto* row = static_cast<const uint8_t*>(s->pixels) + (719 - yUp) * s->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return SDL_Color{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
                     255};
  };
  // The start panel's green button (0.15, 0.55, 0.2) is gone from around the middle.
  int green = 0;
  for (int x = 520; x <= 760; x += 10) {
    SDL_Color c = pixel(x, 400);
    green += c.g > 120 && c.r < 80 && c.b < 90;
  }
  EXPECT_EQ(green, 0);
  // The aim stick (centre 1090, 180, radius 100) has its knob toward the mouse, which is up
  // and to the right of the player in the middle: its far side is brighter than the near one.
  auto redness = [&](int x, int y) {
    SDL_Color c = pixel(x, y);
    return static_cast<int>(c.r) - static_cast<int>(c.g);
  };
  EXPECT_GT(redness(1090 + 80, 180 + 45), redness(1090 - 80, 180 - 45) + 20);
  SDL_FreeSurface(s);
  fs::remove_all(dir);
}

}  // namespace

#endif
