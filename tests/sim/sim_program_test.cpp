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
  // Keeps -1 when popen fails, and sim() sets it too when the shell did not end by an exit, so
  // neither case can pass for the expected status 2.
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs the program through a shell, which splits `args` at spaces: "--seed 1e3" arrives as two
// arguments. Its error stream is folded into the pipe, as popen reads standard output alone.
SimRun sim(const std::string& args) {
  SimRun r;
  FILE* p = popen((std::string(ARENA_SIM_BIN) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  // Reading comes to its end first, so the program is not cut off while it still writes; pclose
  // then waits for it and returns a wait status to be unpacked.
  const int s = pclose(p);
  r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return r;
}

TEST(SimProgram, BadOptionsAreRefusedNamingTheOption) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--seconds 0", "arena-sim: --seconds: 0 is not a number above 0 and up to 86400"},
      {"--seconds 86401", "arena-sim: --seconds: 86401 is not a number above 0 and up to 86400"},
      {"--seconds 1e30", "arena-sim: --seconds: 1e30 is not a number above 0 and up to 86400"},
      {"--seed 1e3", "arena-sim: --seed: 1e3 is not a whole number from 0 to 2^64-1"},
      {"--seed 0x10", "arena-sim: --seed: 0x10 is not a whole number from 0 to 2^64-1"},
      {"--seed 18446744073709551616",
       "arena-sim: --seed: 18446744073709551616 is not a whole number from 0 to 2^64-1"},
      {"--roster 0", "arena-sim: --roster: 0 is not a whole number from 1 to 1000"},
      {"--roster 1001", "arena-sim: --roster: 1001 is not a whole number from 1 to 1000"},
      {"--frame-step 0", "arena-sim: --frame-step: 0 is not a number from 0.001 to 0.25"},
      {"--frame-step 0.3", "arena-sim: --frame-step: 0.3 is not a number from 0.001 to 0.25"},
      {"--frames 10", "arena-sim: not expected: --frames 10"},
      {"--seconds", "arena-sim: --seconds: 1 required S missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const SimRun r = sim(c.args);
    EXPECT_EQ(r.status, 2);
    // rfind from position 0 can match only at the start, so the result is 0 or npos. The message
    // must be the first line and the usage text must follow directly; the rest of the usage is
    // left open.
    EXPECT_EQ(r.output.rfind(std::string(c.message) + "\nUsage: arena-sim", 0), 0u) << r.output;
  }
}

}  // namespace

#endif
