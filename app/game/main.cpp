// arena: the game in a window, or (--art-sheet) the art catalogue drawn onto one image.
//   arena [--scene NAME] [--seconds S] [--screenshot FILE.bmp] [--size WxH] [--software]
//         [--mute] [--follow] [--zoom N] [--store DIR] [--seed N] [--content DIR]
//         [--art-sheet FILE.bmp]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game/art_sheet.h"
#include "app/game/game_window.h"

namespace {

void usage(FILE* to) {
  std::fputs(
      "usage: arena [options]\n"
      "  --scene NAME        scene to load (default Menu)\n"
      "  --seconds S         quit after S seconds of real time\n"
      "  --screenshot FILE   save the last frame as a BMP file\n"
      "  --size WxH          window size in pixels (default 1280x720)\n"
      "  --software          draw with the software renderer\n"
      "  --mute              no sound\n"
      "  --follow            watch one combatant after another instead of the scene camera\n"
      "  --zoom N            zoom the view N steps of 1.25 (negative: farther)\n"
      "  --store DIR         folder of the player settings (default: the per-user data folder)\n"
      "  --seed N            seed of the shared random generator\n"
      "  --content DIR       content folder (scenes, templates, resources)\n"
      "  --art-sheet FILE    draw every look of the art catalogue onto one BMP and quit\n"
      "Keys: WASD or arrows move, the left mouse button held aims from the player and fires,\n"
      "Space respawns, Q changes the weapon, P pauses and resumes, Esc quits.\n"
      "Watching: Tab follows the next combatant, the wheel or +/- zoom, Home: the scene camera.\n",
      to);
}

bool number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  WindowOptions o;
  std::string artSheet;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "arena: %s needs a value\n", arg.c_str());
        std::exit(64);
      }
      return argv[++i];
    };
    double v = 0;
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    } else if (arg == "--scene") {
      o.scene = value();
    } else if (arg == "--seconds" && number(value(), v) && v > 0) {
      o.seconds = v;
    } else if (arg == "--screenshot") {
      o.screenshot = value();
    } else if (arg == "--size") {
      int w = 0, h = 0;
      char tail = 0;
      if (std::sscanf(value(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 ||
          h > 16384) {
        std::fprintf(stderr, "arena: --size wants WxH, each 64..16384\n");
        return 64;
      }
      o.width = w;
      o.height = h;
    } else if (arg == "--software") {
      o.software = true;
    } else if (arg == "--follow") {
      o.follow = true;
    } else if (arg == "--zoom" && number(value(), v) && v >= -10 && v <= 10) {
      o.zoomSteps = static_cast<int>(v);
    } else if (arg == "--mute") {
      o.mute = true;
    } else if (arg == "--art-sheet") {
      artSheet = value();
    } else if (arg == "--content") {
      o.content = value();
    } else if (arg == "--store") {
      o.store = value();
    } else if (arg == "--seed" && number(value(), v) && v >= 0 && v < 9e15) {
      o.seed = static_cast<long long>(v);
    } else {
      std::fprintf(stderr, "arena: bad option or value: %s\n", arg.c_str());
      usage(stderr);
      return 64;
    }
  }
  if (!artSheet.empty())
    return writeArtSheet(o.content.empty() ? std::string(ARENA_CONTENT_DIR) : o.content, artSheet);
  return runGameWindow(o);
}
