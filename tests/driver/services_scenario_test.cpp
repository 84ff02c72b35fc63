// The engine services sample: an agent walks and stops, a body passes through a trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/scenario_run.h"

using driver::Json;

TEST(ServicesScenario, AgentStopsAndTriggerEventsComeInOrder) {
  ScenarioRun r = runScenarioFile("engine/services.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Json> dumps = r.values();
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
