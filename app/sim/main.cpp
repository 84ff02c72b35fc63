// arena-sim: a bots-only match, headless, at full speed. `arena-sim --help` lists the options.
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/options/command_line.h"
#include "app/options/option_values.h"
#include "app/sim/seed.h"
#include "app/sim/simulator.h"
#include "match/gm.h"

// Exits with 0 after a finished run or --help, 1 when the simulation throws, and 2 for a bad
// command line.
int main(int argc, char** argv) {
  SimOptions o;
  // app::integer writes a long long, so the roster is parsed here and copied back after the parse.
  // Starting from o.roster keeps its default of 0, the scene's own roster, when the option is
  // absent.
  long long roster = o.roster;
  CLI::App cli("", "arena-sim");
  app::setUpCommandLine(cli);
  // A day of game time at most, in frames of 1 ms to 0.25 s: every run ends.
  app::addValue(cli, "--seconds", "S", "game seconds to simulate, up to 86400 (default 60)",
                app::number(o.seconds, 0, 86400, true));
  // Has its own take function because seeds go up to 2^64-1, beyond the long long that
  // app::integer stores.
  app::addValue(cli, "--seed", "N", "seed of the shared random generator, 0 to 2^64-1 (default 1)",
                {"a whole number from 0 to 2^64-1", [&o](const std::string& v) {
                   const std::optional<uint64_t> seed = parseSeed(v);
                   if (seed) o.seed = *seed;
                   return seed.has_value();
                 }});
  app::addValue(cli, "--roster", "N",
                "roster length, one slot being the absent player's (default: scene's)",
                app::integer(roster, 1, GM::kMaxRoster));
  app::addValue(cli, "--frame-step", "DT", "seconds per frame, 0.001 to 0.25 (default 0.02)",
                app::number(o.frameStep, 0.001, 0.25));
  if (auto status = app::parseCommandLine(cli, argc, argv, std::cout, std::cerr, 2)) return *status;
  // The cast follows the parse, which has held a given roster between 1 and GM::kMaxRoster.
  o.roster = static_cast<int>(roster);
  try {
    // Built and run inside the try, so an exception from loading the scene is reported too.
    Simulator sim(o);
    std::fputs(formatResult(sim.run()).c_str(), stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "arena-sim: %s\n", e.what());
    return 1;
  }
  return 0;
}
