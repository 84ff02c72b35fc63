// The driver's lines that put things in the arena: spawn (a template copy) and place (a move).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/driver/driver.h"

namespace {
struct Outcome {
  int status = 0;
  std::string err, out;
};

// Every call makes its own Driver, so nothing loaded, spawned or moved by one scenario reaches the
// next.
Outcome run(const std::string& scenario) {
  driver::Driver d;
  std::istringstream in(scenario);
  std::ostringstream out, err;
  Outcome r;
  r.status = d.run(in, out, err);
  r.err = err.str();
  r.out = out.str();
  return r;
}

// Reads the first line of output alone and throws if there is none, so callers check the status
// before using it.
driver::Json onlyDump(const Outcome& r) {
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  return driver::Json::parse(line).at("value");
}
}  // namespace

// The position travels through every form: one copy goes under Drops at [10, 4, -20], the camera
// to [1, 2, 3], a second copy to the camera's place, and the first copy to the second's. It must
// end at [1, 2, 3].
TEST(ObjectCommands, SpawnCopiesATemplateToAPointOrAnObjectAndPlaceMovesObjects) {
  const Outcome r =
      run("{\"load\": \"Game\"}\n"
          "{\"spawn\": \"HP\", \"at\": [10, 4, -20], \"parent\": \"Drops\"}\n"
          "{\"place\": {\"Main Camera\": [1, 2, 3]}}\n"
          "{\"spawn\": \"HP\", \"at\": \"Main Camera\"}\n"
          "{\"place\": {\"Drops/HP\": \"HP\"}}\n"
          "{\"dump\": {\"children\": \"Drops\"}}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const driver::Json drops = onlyDump(r);
  // One child shows that the second copy, spawned without a parent, did not land under Drops too.
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].at("path"), "Drops/HP");
  EXPECT_EQ(drops[0].at("position"), driver::Json::array({1.0, 2.0, 3.0}));
}

// No frame runs after the load, and GM.playerTransform is still empty then, which the two "is
// empty" cases rely on.
TEST(ObjectCommands, BadLinesStopWithAClearProblem) {
  struct Case {
    const char* line;
    const char* problem;
  };
  const Case cases[] = {
      {"{\"spawn\": \"HP\"}", "needs \"at\""},
      {"{\"spawn\": \"Nothing\", \"at\": [0, 0, 0]}", "no template named Nothing"},
      {"{\"spawn\": \"HP\", \"at\": [0, 0]}", "expected [x, y, z]"},
      {"{\"spawn\": \"HP\", \"at\": \"GM.playerTransform\"}", "is empty"},
      {"{\"place\": {\"GM.playerTransform\": [0, 0, 0]}}", "is empty"},
      {"{\"place\": {\"Nowhere\": [0, 0, 0]}}", "Nowhere"},
      {"{\"place\": {\"Drops\": [0, \"up\", 0]}}", "place Drops"},
      // Coordinates are numbers a float holds, as in scene files.
      {"{\"place\": {\"Drops\": [1e300, 0, 0]}}",
       "place Drops: 1e+300 is out of range -3.40282e+38..3.40282e+38"},
      {"{\"spawn\": \"HP\", \"at\": [0, -3.5e38, 0]}", "spawn at: -3.5e+38 is out of range"},
      {"{\"spawn\": \"HP\", \"at\": [0, 0, 0], \"rotation\": [0, 1e39, 0]}",
       "rotation: 1e+39 is out of range"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(std::string("{\"load\": \"Game\"}\n") + c.line + "\n");
    EXPECT_EQ(r.status, 1) << c.line;
    EXPECT_EQ(r.err.rfind("LINE 2: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.problem), std::string::npos) << c.line << " -> " << r.err;
  }
}
