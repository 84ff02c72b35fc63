// The simulator program itself: its own option table refuses what it cannot run, naming the
// option, before any match starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#ifdef ARENA_SIM_BIN

namespace {

struct SimRun {
  int status = -1;
  std::string output;  // standard output and error together
};

SimRun sim(const std::string& args) {
  SimRun r;
  FILE* p = popen((std::string(ARENA_SIM_BIN) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int s = pclose(p);
  r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return r;
}

TEST(SimProgram, BadOptionsAreRefusedNamingTheOption) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--seconds 0", "arena-sim: bad value for --seconds: 0"},
      {"--seconds 86401", "arena-sim: bad value for --seconds: 86401"},
      {"--seconds 1e30", "arena-sim: bad value for --seconds: 1e30"},
      {"--seed 1e3", "arena-sim: bad value for --seed: 1e3"},
      {"--seed 0x10", "arena-sim: bad value for --seed: 0x10"},
      {"--seed 18446744073709551616", "arena-sim: bad value for --seed: 18446744073709551616"},
      {"--roster 0", "arena-sim: bad value for --roster: 0"},
      {"--roster 1001", "arena-sim: bad value for --roster: 1001"},
      {"--frame-step 0", "arena-sim: bad value for --frame-step: 0"},
      {"--frame-step 0.3", "arena-sim: bad value for --frame-step: 0.3"},
      {"--frames 10", "arena-sim: unknown option --frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const SimRun r = sim(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output.rfind(std::string(c.message) + "\nusage: arena-sim", 0), 0u) << r.output;
  }
}

}  // namespace

#endif
