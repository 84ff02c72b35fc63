// arena-sim: a bots-only match, headless, at full speed. `arena-sim --help` lists the options.
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/options/options.h"
#include "app/sim/seed.h"
#include "app/sim/simulator.h"
#include "match/gm.h"

int main(int argc, char** argv) {
  SimOptions o;
  long long roster = o.roster;
  app::Options options("arena-sim", "", 2);
  // A day of game time at most, in frames of 1 ms to 0.25 s: every run ends.
  options.number("--seconds", "S", "game seconds to simulate, up to 86400 (default 60)", o.seconds,
                 0, 86400, true);
  options.custom("--seed", "N", "seed of the shared random generator, 0 to 2^64-1 (default 1)",
                 [&o](const std::string& v) {
                   const std::optional<uint64_t> seed = parseSeed(v);
                   if (seed) o.seed = *seed;
                   return seed.has_value();
                 });
  options.integer("--roster", "N",
                  "roster length, one slot being the absent player's (default: scene's)", roster, 1,
                  GM::kMaxRoster);
  options.number("--frame-step", "DT", "seconds per frame, 0.001 to 0.25 (default 0.02)",
                 o.frameStep, 0.001, 0.25);
  if (auto status = options.parse(argc, argv, std::cout, std::cerr)) return *status;
  o.roster = static_cast<int>(roster);
  try {
    Simulator sim(o);
    std::fputs(formatResult(sim.run()).c_str(), stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "arena-sim: %s\n", e.what());
    return 1;
  }
  return 0;
}
