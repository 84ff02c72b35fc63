// The engine services sample: an agent walks and stops, a body passes through a trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/driver/driver.h"

namespace {
using driver::Json;

std::vector<Json> runScenario(const std::string& file, int& status, std::string& err) {
  std::ifstream in(std::string(ARENA_TEST_DIR) + "/scenarios/engine/" + file);
  std::ostringstream out, errs;
  driver::Driver d;
  status = d.run(in, out, errs);
  err = errs.str();
  std::vector<Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line)["value"]);
  return dumps;
}
}  // namespace

TEST(ServicesScenario, AgentStopsAndTriggerEventsComeInOrder) {
  int status = 0;
  std::string err;
  auto dumps = runScenario("services.jsonl", status, err);
  ASSERT_EQ(status, 0) << err;
  ASSERT_EQ(dumps.size(), 4u);
  // Entered and left once each, on both sides, each naming the other object.
  std::string ball = dumps[0], gate = dumps[1];
  EXPECT_EQ(ball.rfind("entered:Gate@", 0), 0u) << ball;
  EXPECT_NE(ball.find(" left:Gate@"), std::string::npos) << ball;
  EXPECT_EQ(std::count(ball.begin(), ball.end(), ' '), 1) << ball;
  EXPECT_EQ(gate.rfind("entered:Ball@", 0), 0u) << gate;
  EXPECT_NE(gate.find(" left:Ball@"), std::string::npos) << gate;
  EXPECT_EQ(dumps[2], "");
  // The walker kept its height and stopped within its stopping distance of (30, 0, 0).
  Json pos = dumps[3]["position"];
  EXPECT_NEAR(pos[1].get<float>(), 3.0f, 1e-4);
  float dx = 30 - pos[0].get<float>(), dz = pos[2].get<float>();
  EXPECT_LE(std::sqrt(dx * dx + dz * dz), 2.0f + 0.1f) << pos;
  EXPECT_GE(std::sqrt(dx * dx + dz * dz), 1.0f) << pos;
}
