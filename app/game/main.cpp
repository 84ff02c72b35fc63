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
#include "app/options/command_line.h"
#include "app/options/option_values.h"
#include "platform/sdl/screenshot.h"

namespace {

// "L,T,R,B": four whole numbers 0..16384 and nothing else.
bool readSafeArea(const std::string& text, engine::SafeArea& out) {
  // The numbers are gathered here and copied to `out` after the whole text has matched, so a
  // refused value leaves `out` as it was. "0,88,0,40" gives the insets 0, 88, 0 and 40.
  int insets[4] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    // From the second number on, a comma must come first and is stepped over here. The end is
    // tested before the character is read, so "1,2" fails at the third number without reading past
    // the text.
    if (i > 0 && (at == end || *at++ != ',')) return false;
    // from_chars skips no spaces and takes no plus sign, so "1, 2,3,4" is refused, as is the empty
    // number in "1,,2,3". It does accept a minus, which is why the range test includes negatives.
    auto [next, ec] = std::from_chars(at, end, insets[i]);
    if (ec != std::errc() || insets[i] < 0 || insets[i] > 16384) return false;
    at = next;
  }
  // Refuses leftovers such as the last part of "1,2,3,4,5" or "1,2,3,4px".
  if (at != end) return false;
  out = {insets[0], insets[1], insets[2], insets[3]};
  return true;
}

// A file name ending in .png or .bmp, the two formats the window writes.
app::OptionValue imageFile(std::string& out) {
  // The reader keeps a reference to `out`, so the string must live until the command line has been
  // parsed.
  return {"a .png or .bmp file name", [&out](const std::string& v) {
            if (!platform::imageFormatOf(v)) return false;
            out = v;
            return true;
          }};
}

}  // namespace

// Parses into `o` and a few wider locals, copies those over once parsing has succeeded, and then
// either writes the art sheet or runs the window. The result of that call is the exit status.
int main(int argc, char** argv) {
  WindowOptions o;
  double seconds = 0;
  // The starting values stand for options that were not given: a seed of -1 makes the recording
  // take one from the clock, and a speed of 0 becomes 1 below.
  long long zoom = 0, seed = -1, speed = 0;
  std::string artSheet;
  CLI::App cli("", "arena");
  app::setUpCommandLine(
      cli,
      {"Every run is recorded into the replays folder beside the settings (the last 5",
       "are kept); the path and the state hash are printed at the end.",
       "Keys: WASD or arrows move, the left mouse button held aims from the player and",
       "fires, Space respawns, Q changes the weapon, P pauses and resumes, Esc pauses",
       "the match and, on the menu, asks before quitting (a phone's back button too).",
       "Watching: Tab follows the next combatant, the wheel or +/- zoom, Home: the scene camera.",
       "Playing a replay: P pauses and resumes, . plays one frame while paused."});
  cli.add_option("--scene", o.scene, "scene to load (default Menu)")->type_name("NAME");
  app::addValue(cli, "--seconds", "S", "quit after S seconds of real time",
                app::number(seconds, 0, 1e9, true));
  app::addValue(cli, "--screenshot", "FILE",
                "save the last frame as a PNG (FILE.png) or BMP (FILE.bmp) file",
                imageFile(o.screenshot));
  app::addValue(cli, "--size", "WxH", "window size in pixels, each 64..16384 (default 1280x720)",
                {"WxH with each side 64..16384", [&o](const std::string& v) {
                   int w = 0, h = 0;
                   char tail = 0;
                   // The extra %c catches trailing text: "1280x720" converts two items and passes,
                   // "1280x720p" converts three and "1280" one, and both are refused.
                   if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
                   // Testing the smaller side against the minimum and the larger against the
                   // maximum covers both sides: 32x720 fails on 32.
                   if (std::min(w, h) < kWindowSideMin || std::max(w, h) > kWindowSideMax)
                     return false;
                   o.width = w;
                   o.height = h;
                   return true;
                 }});
  app::addValue(cli, "--safe-area", "L,T,R,B",
                "simulate a phone's notch: insets in pixels from the left, top, right and "
                "bottom edges, each 0..16384 (controls stay out of them)",
                {"four insets L,T,R,B, each 0..16384",
                 [&o](const std::string& v) { return readSafeArea(v, o.safeArea); }});
  cli.add_flag("--software", o.software, "draw with the software renderer");
  cli.add_flag("--mute", o.mute, "no sound");
  cli.add_flag("--timing", o.timing, "print what the start cost at the first presented frame");
  cli.add_flag("--follow", o.follow,
               "watch one combatant after another instead of the scene camera");
  app::addValue(cli, "--zoom", "N", "zoom the view N steps of 1.25 (negative: farther)",
                app::integer(zoom, -10, 10));
  cli.add_option("--store", o.store,
                 "folder of the player settings (default: the per-user data folder)")
      ->type_name("DIR");
  // The range starts at 0, so a player cannot enter the negative value that means no seed was
  // given.
  app::addValue(cli, "--seed", "N", "seed of the shared random generator",
                app::integer(seed, 0, 9'000'000'000'000'000LL));
  cli.add_option("--content", o.content, "content folder (scenes, templates, resources)")
      ->type_name("DIR");
  // Kept so that --speed can name it as the option it needs.
  CLI::Option* replay =
      app::addValue(cli, "--replay", "FILE",
                    "play a replay back (the seed, store, scene and input are the recording's)",
                    app::nonEmptyText(o.replay, "a file"));
  app::addValue(cli, "--speed", "N", "with --replay: play N times faster, 1..16 (default 1)",
                app::integer(speed, PlaybackPace::kMinSpeed, PlaybackPace::kMaxSpeed))
      ->needs(replay);
  app::addValue(cli, "--art-sheet", "FILE",
                "draw every look of the art catalogue onto one PNG or BMP file and quit",
                imageFile(artSheet));
  // A returned value means the program ends here with that exit status; otherwise the run goes on.
  if (auto status = app::parseCommandLine(cli, argc, argv, std::cout, std::cerr, 64))
    return *status;
  // The casts here lose nothing, since the parser has already held speed to 1..16 and zoom to
  // -10..10.
  o.speed = speed != 0 ? static_cast<int>(speed) : 1;
  o.seconds = seconds;
  o.zoomSteps = static_cast<int>(zoom);
  o.seed = seed;
  // Decided before SDL opens a window, so the sheet can be made on a machine without a display.
  if (!artSheet.empty())
    return writeArtSheet(o.content.empty() ? std::string(ARENA_CONTENT_DIR) : o.content, artSheet);
  return runGameWindow(o);
}
