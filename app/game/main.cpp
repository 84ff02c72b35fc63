// arena: the game in a window, or (--art-sheet) the art catalogue drawn onto one image.
// `arena --help` lists the options.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/game/art_sheet.h"
#include "app/game/game_window.h"
#include "app/game/playback_pace.h"
#include "app/options/options.h"

namespace {

// "L,T,R,B": four whole numbers 0..16384 and nothing else.
bool readSafeArea(const std::string& text, engine::SafeArea& out) {
  int insets[4] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && (at == end || *at++ != ',')) return false;
    auto [next, ec] = std::from_chars(at, end, insets[i]);
    if (ec != std::errc() || insets[i] < 0 || insets[i] > 16384) return false;
    at = next;
  }
  if (at != end) return false;
  out = {insets[0], insets[1], insets[2], insets[3]};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  WindowOptions o;
  double seconds = 0;
  long long zoom = 0, seed = -1;
  app::Options options("arena", "", 64);
  options.text("--scene", "NAME", "scene to load (default Menu)", o.scene);
  options.number("--seconds", "S", "quit after S seconds of real time", seconds, 0, 1e9, true);
  options.text("--screenshot", "FILE",
               "save the last frame as a PNG (FILE.png) or BMP (FILE.bmp) file", o.screenshot);
  options.custom("--size", "WxH", "window size in pixels, each 64..16384 (default 1280x720)",
                 [&o](const std::string& v) {
                   int w = 0, h = 0;
                   char tail = 0;
                   if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
                   if (std::min(w, h) < kWindowSideMin || std::max(w, h) > kWindowSideMax)
                     return false;
                   o.width = w;
                   o.height = h;
                   return true;
                 });
  options.custom("--safe-area", "L,T,R,B",
                 "simulate a phone's notch: insets in pixels from the left, top, right and "
                 "bottom edges, each 0..16384 (controls stay out of them)",
                 [&o](const std::string& v) { return readSafeArea(v, o.safeArea); });
  options.flag("--software", "draw with the software renderer", o.software);
  options.flag("--mute", "no sound", o.mute);
  options.flag("--timing", "print what the start cost at the first presented frame", o.timing);
  options.flag("--follow", "watch one combatant after another instead of the scene camera",
               o.follow);
  options.integer("--zoom", "N", "zoom the view N steps of 1.25 (negative: farther)", zoom, -10,
                  10);
  options.text("--store", "DIR",
               "folder of the player settings (default: the per-user data folder)", o.store);
  options.integer("--seed", "N", "seed of the shared random generator", seed, 0,
                  9'000'000'000'000'000LL);
  options.text("--content", "DIR", "content folder (scenes, templates, resources)", o.content);
  options.text("--replay", "FILE",
               "play a replay back (the seed, store, scene and input are the recording's)",
               o.replay);
  long long speed = 0;
  options.integer("--speed", "N", "with --replay: play N times faster, 1..16 (default 1)", speed,
                  PlaybackPace::kMinSpeed, PlaybackPace::kMaxSpeed);
  std::string artSheet;
  options.text("--art-sheet", "FILE",
               "draw every look of the art catalogue onto one PNG or BMP file and quit", artSheet);
  options.note("Every run is recorded into the replays folder beside the settings (the last 5");
  options.note("are kept); the path and the state hash are printed at the end.");
  options.note("Keys: WASD or arrows move, the left mouse button held aims from the player and");
  options.note("fires, Space respawns, Q changes the weapon, P pauses and resumes, Esc pauses");
  options.note("the match and, on the menu, asks before quitting (a phone's back button too).");
  options.note(
      "Watching: Tab follows the next combatant, the wheel or +/- zoom, Home: the scene camera.");
  options.note("Playing a replay: P pauses and resumes, . plays one frame while paused.");
  if (auto status = options.parse(argc, argv, std::cout, std::cerr)) return *status;
  if (speed != 0 && o.replay.empty()) {
    std::cerr << "arena: --speed needs --replay FILE\n";
    options.usage(std::cerr);
    return 64;
  }
  o.speed = speed != 0 ? static_cast<int>(speed) : 1;
  o.seconds = seconds;
  o.zoomSteps = static_cast<int>(zoom);
  o.seed = seed;
  if (!artSheet.empty())
    return writeArtSheet(o.content.empty() ? std::string(ARENA_CONTENT_DIR) : o.content, artSheet);
  return runGameWindow(o);
}
