// arena-sim: a bots-only match, headless, at full speed. `arena-sim --help` lists the options.
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/options/options.h"
#include "app/sim/seed.h"
#include "app/sim/simulator.h"

int main(int argc, char** argv) {
  SimOptions o;
  long long roster = o.roster;
  app::Options options("arena-sim", "", 2);
  options.number("--seconds", "S", "game seconds to simulate (default 60)", o.seconds, 0, 1e9,
                 true);
  options.custom("--seed", "N", "seed of the shared random generator, 0 to 2^64-1 (default 1)",
                 [&o](const std::string& v) {
                   const std::optional<uint64_t> seed = parseSeed(v);
                   if (seed) o.seed = *seed;
                   return seed.has_value();
                 });
  options.integer("--roster", "N",
                  "roster length, one slot being the absent player's (default: scene's)", roster, 1,
                  100000);
  options.number("--frame-step", "DT", "seconds per frame (default 0.02)", o.frameStep, 0, 1, true);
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
