// arena-sim: a bots-only match, headless, at full speed.
//   arena-sim [--seconds S] [--seed N] [--roster N] [--frame-step DT]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/sim/simulator.h"

namespace {
void usage(FILE* to) {
  std::fputs(
      "usage: arena-sim [--seconds S] [--seed N] [--roster N] [--frame-step DT]\n"
      "  --seconds S      game seconds to simulate (default 60)\n"
      "  --seed N         seed of the shared random generator (default 1)\n"
      "  --roster N       roster length, one slot being the absent player's (default: scene's)\n"
      "  --frame-step DT  seconds per frame (default 0.02)\n",
      to);
}

bool parseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && end != text && *end == '\0';
}
}  // namespace

int main(int argc, char** argv) {
  SimOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    }
    double v = 0;
    if (i + 1 >= argc || !parseNumber(argv[i + 1], v)) {
      std::fprintf(stderr, "arena-sim: %s needs a number\n", arg.c_str());
      usage(stderr);
      return 2;
    }
    ++i;
    if (arg == "--seconds" && v > 0) {
      options.seconds = v;
    } else if (arg == "--seed" && v >= 0) {
      options.seed = std::strtoull(argv[i], nullptr, 10);
    } else if (arg == "--roster" && v >= 1 && v <= 100000) {
      options.roster = static_cast<int>(v);
    } else if (arg == "--frame-step" && v > 0 && v <= 1) {
      options.frameStep = v;
    } else {
      std::fprintf(stderr, "arena-sim: bad option or value: %s %s\n", arg.c_str(), argv[i]);
      usage(stderr);
      return 2;
    }
  }
  try {
    Simulator sim(options);
    std::fputs(formatResult(sim.run()).c_str(), stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "arena-sim: %s\n", e.what());
    return 1;
  }
  return 0;
}
