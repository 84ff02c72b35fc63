// The agent motion rules driven with plain numbers: no mesh, no crowd, no world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nav/agent_motion.h"

using namespace engine;
using Phase = AgentMotion::Phase;

namespace {

// Feeds AgentMotion hand-made crowd reports and checks the phase, the flags and the numbers that
// come back. A walk starts with requested, requestTaken and pathFound, in that order, and then
// takes one update per frame, which turns a MotionInput and a MotionTuning into a MotionDecision.
// Phase, velocity and remaining distance live in the AgentMotion between calls, so the order of
// the frames matters. The helpers supply the started agent and the reports, which the tests then
// vary one value at a time.
const Vec3 kEnd{10, 0, 0};

// An agent that asked for kEnd and got a path 10 units long.
AgentMotion walkingAgent() {
  AgentMotion m;
  m.requested(kEnd);
  m.requestTaken();
  // The phase is still Searching after this call. The first update with a Valid target makes it
  // Walking, or Arrived at once if the agent is already close enough.
  m.pathFound(10);
  return m;
}

// What the crowd reports for an agent `left` units short of kEnd along the x axis.
MotionInput frame(float left, float dt = 0.25f, CrowdTarget target = CrowdTarget::Valid) {
  MotionInput in;
  in.dt = dt;
  in.position = {kEnd.x - left, 0, 0};
  // Not zero, so a zero velocity after a brake must come from AgentMotion and not from the report.
  in.velocity = {1, 0, 0};
  in.target = target;
  in.pathEnd = kEnd;
  in.remaining = left;
  return in;
}

// Gives EXPECT_STREQ readable words to print on a failure, in place of bare enum values.
const char* name(Phase p) {
  switch (p) {
    case Phase::Idle:
      return "Idle";
    case Phase::Requested:
      return "Requested";
    case Phase::Searching:
      return "Searching";
    case Phase::Walking:
      return "Walking";
    case Phase::Arrived:
      return "Arrived";
    case Phase::Waiting:
      return "Waiting";
  }
  return "?";
}

}  // namespace

TEST(AgentMotion, FramesOfAWalk) {
  struct Step {
    MotionInput in;
    Phase phase;
    // Both flags default to false and are still compared, so a row that leaves them out demands
    // that the agent neither brakes nor walks back.
    bool brake = false;
    bool walkBack = false;
  };
  struct Case {
    std::string name;
    float stoppingDistance;
    std::vector<Step> steps;
  };
  // Half a unit is well within the stopping distance of 2 used below, so only reachesEnd keeps
  // this agent walking.
  MotionInput cut = frame(0.5f);
  cut.reachesEnd = false;
  MotionInput shortFigure = frame(1.5f);  // the corners stop short: the whole path is longer
  shortFigure.remainingExact = false;
  shortFigure.measureWhole = [] { return 6.0f; };
  // Reports the same 1.5 units as shortFigure, so the callback decides: 6 is beyond the stopping
  // distance of 2 and walks on, 1.8 is within it and arrives.
  MotionInput shortAndRight = frame(1.5f);
  shortAndRight.remainingExact = false;
  shortAndRight.measureWhole = [] { return 1.8f; };
  // In the 2 s cases the first frame sets the distance to beat and the time counts from the next
  // one. With headway, 1.5 s pass, the 10 cm gain restarts the count, and 1.5 + 0.5 reaches 2 s in
  // the last frame; without the restart the third frame would already stand at 3 s.
  const std::vector<Case> cases = {
      {"arrives within the stopping distance and brakes",
       2,
       {{frame(5), Phase::Walking},
        {frame(2.5f), Phase::Walking},
        {frame(2), Phase::Arrived, true},
        {frame(2), Phase::Arrived}}},
      {"a stopping distance of 0 arrives within 5 cm",
       0,
       {{frame(0.06f), Phase::Walking}, {frame(0.04f), Phase::Arrived, true}}},
      {"a cut path never arrives before the crowd extends it",
       2,
       {{cut, Phase::Walking}, {cut, Phase::Walking}}},
      {"a short corner figure near the end is measured along the whole path",
       2,
       {{shortFigure, Phase::Walking}, {shortAndRight, Phase::Arrived, true}}},
      {"no headway for 2 s gives the path up",
       0,
       {{frame(5), Phase::Walking},
        {frame(5), Phase::Walking},
        {frame(4.96f), Phase::Walking},  // 4 cm is no headway
        {frame(5), Phase::Walking},
        {frame(5), Phase::Walking},
        {frame(5), Phase::Walking},
        {frame(5), Phase::Walking},
        {frame(5), Phase::Walking},
        {frame(5), Phase::Idle, true}}},  // 8 frames of 0.25 s
      {"headway restarts the 2 s",
       0,
       {{frame(5), Phase::Walking},
        {frame(5, 1.5f), Phase::Walking},
        {frame(4.9f, 1.5f), Phase::Walking},  // 10 cm closer: the 2 s start again
        {frame(4.9f, 1.5f), Phase::Walking},
        {frame(4.9f, 0.5f), Phase::Idle, true}}},
      {"a failed path stops the agent",
       0,
       {{frame(5), Phase::Walking}, {frame(5, 0.25f, CrowdTarget::Failed), Phase::Idle, true}}},
      {"while the crowd replans the old path counts",
       0,
       {{frame(5), Phase::Walking},
        {frame(5, 0.25f, CrowdTarget::Pending), Phase::Searching},
        {frame(4), Phase::Walking}}},
      {"pushed off its end it walks back",
       1,
       {{frame(0.5f), Phase::Arrived, true},
        {frame(1.5f), Phase::Arrived},  // within stopping distance + 0.5
        {frame(1.6f), Phase::Arrived, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new agent for each case, but one agent for all of its steps, as the headway timer and the
    // arrival must carry over from frame to frame.
    AgentMotion m = walkingAgent();
    MotionTuning tuning;
    tuning.stoppingDistance = c.stoppingDistance;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      const Step& s = c.steps[i];
      MotionDecision d = m.update(s.in, tuning);
      EXPECT_STREQ(name(m.phase()), name(s.phase));
      EXPECT_EQ(d.brake, s.brake);
      EXPECT_EQ(d.walkBack, s.walkBack);
      // The input still says 1 unit a second here, so this proves that braking or giving up clears
      // the velocity.
      if (d.brake || m.phase() == Phase::Idle) {
        EXPECT_EQ(m.velocity(), Vec3{});
      }
      // Holds for the phases in this table. A Waiting agent has no path either, and a Requested
      // one is pending too, so rows with those phases would need other checks.
      EXPECT_EQ(m.hasPath(), s.phase != Phase::Idle);
      EXPECT_EQ(m.pathPending(), s.phase == Phase::Searching);
    }
  }
}

// Arriving does not zero the distance: with a stopping distance of 1 the agent rests at 0.8 and
// says so. Within 5 cm it reports exactly 0, hence the exact comparison.
TEST(AgentMotion, AnArrivedAgentReportsItsDistanceToTheEnd) {
  AgentMotion m = walkingAgent();
  MotionTuning tuning;
  tuning.stoppingDistance = 1;
  m.update(frame(0.8f), tuning);
  ASSERT_EQ(m.phase(), Phase::Arrived);
  EXPECT_NEAR(m.remaining(), 0.8f, 1e-5);
  m.update(frame(0.03f), tuning);  // nudged to within 5 cm: there
  EXPECT_EQ(m.remaining(), 0.0f);
  EXPECT_TRUE(m.remainingExact());
}

TEST(AgentMotion, RequestsAndResets) {
  AgentMotion m;
  EXPECT_EQ(m.phase(), Phase::Idle);
  EXPECT_FALSE(m.hasPath());
  EXPECT_EQ(m.remaining(), 0.0f);
  m.requested(kEnd);
  EXPECT_EQ(m.phase(), Phase::Requested);
  EXPECT_TRUE(m.pathPending());
  // Still in the queue: the crowd's frames do not make it walk.
  m.update(frame(5), {});
  EXPECT_EQ(m.phase(), Phase::Requested);
  EXPECT_TRUE(m.pathPending());
  // Takes the request out of the queue. Before this call an update leaves the phase at Requested;
  // after it and pathFound, the next update can start the walk.
  m.requestTaken();
  m.pathFound(9);
  EXPECT_EQ(m.phase(), Phase::Searching);
  EXPECT_FALSE(m.remainingExact());
  m.update(frame(5), {});
  EXPECT_EQ(m.phase(), Phase::Walking);
  EXPECT_EQ(m.pathEnd(), kEnd);

  // The mesh goes: it stands, and still wants to walk once placed again.
  m.meshLost();
  EXPECT_EQ(m.phase(), Phase::Waiting);
  EXPECT_FALSE(m.hasPath());
  EXPECT_EQ(m.velocity(), Vec3{});
  // A refusal ends the wish to walk that meshLost had kept, so Waiting becomes Idle.
  m.requestRefused();
  EXPECT_EQ(m.phase(), Phase::Idle);

  // An arrived agent moved by other code walks on; one with no path does not.
  AgentMotion arrived = walkingAgent();
  arrived.update(frame(0.01f), {});
  ASSERT_EQ(arrived.phase(), Phase::Arrived);
  arrived.displaced();
  EXPECT_EQ(arrived.phase(), Phase::Walking);
  AgentMotion idle;
  idle.displaced();
  EXPECT_EQ(idle.phase(), Phase::Idle);
  arrived.reset();
  EXPECT_EQ(arrived.phase(), Phase::Idle);
}

// The limit is the smaller of the agent's speed and sqrt(2 * acceleration * distance left before
// the stopping distance), never below 0. At 100 units with acceleration 8 the root is 40, so the
// speed of 10 wins; at 4 units it is 8 and takes over.
TEST(AgentMotion, SpeedLimitBrakesInTimeForTheStoppingDistance) {
  struct Case {
    const char* name;
    float speed, acceleration, stoppingDistance, remaining;
    bool walking;
    float limit;
  };
  const std::vector<Case> cases = {
      {"far from the end: its own speed", 10, 8, 0, 100, true, 10},
      {"near the end: what the acceleration can stop", 10, 8, 0, 4, true, 8},  // sqrt(2*8*4)
      {"past the stopping distance: zero", 10, 8, 3, 2, true, 0},
      {"counted from the stopping distance", 10, 2, 1, 5, true, 4},  // sqrt(2*2*4)
      {"not walking: its own speed", 10, 8, 0, 0.5f, false, 10},
      {"a negative speed is none", -3, 8, 0, 100, true, 0},
      {"a negative acceleration cannot move it near the end", 10, -8, 0, 4, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgentMotion m;
    // No update is needed, as pathFound alone sets the distance the limit works from. The row that
    // is not walking skips this, so its 0.5 never reaches the agent.
    if (c.walking) {
      m.requested(kEnd);
      m.requestTaken();
      m.pathFound(c.remaining);
    }
    MotionTuning t{c.speed, c.acceleration, c.stoppingDistance, 120, true};
    EXPECT_FLOAT_EQ(m.speedLimit(t), c.limit);
  }
}

// Yaw is measured from +z towards +x, so +x is 90 and -z is 180. A speed of 0.0005 counts as
// standing, and a frame with no time gives no heading.
TEST(AgentMotion, TurnsTowardTravelOnlyWhenAskedAndMoving) {
  struct Case {
    const char* name;
    bool updateRotation;
    Vec3 velocity;
    float dt;
    bool turns;
    float heading;
  };
  const std::vector<Case> cases = {
      {"due +x", true, {2, 0, 0}, 0.5f, true, 90},
      {"due -z", true, {0, 0, -2}, 0.5f, true, 180},
      {"rotation off", false, {2, 0, 0}, 0.5f, false, 0},
      {"standing", true, {0.0005f, 0, 0}, 0.5f, false, 0},
      {"paused frame", true, {2, 0, 0}, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgentMotion m = walkingAgent();
    MotionTuning t;
    t.updateRotation = c.updateRotation;
    t.angularSpeed = 120;
    MotionInput in = frame(5, c.dt);
    in.velocity = c.velocity;
    MotionDecision d = m.update(in, t);
    // Must be an ASSERT, since the heading is dereferenced below and an empty optional has no
    // value to read.
    ASSERT_EQ(d.heading.has_value(), c.turns);
    if (c.turns) {
      // Folds equal angles together before comparing: -180 and 180 both become 180.
      EXPECT_NEAR(std::fmod(*d.heading + 360, 360), c.heading, 1e-3);
      EXPECT_FLOAT_EQ(d.maxTurn, 60);  // 120 degrees a second for half a second
    }
  }
  // An agent that brakes on arrival does not turn in that frame.
  AgentMotion m = walkingAgent();
  EXPECT_FALSE(m.update(frame(0.01f), {}).heading);
}

// The difference is taken the short way round and cut to the step: 350 to 10 is +20, so a step of
// 5 gives 355, while 0 to 90 by 100 stops at 90. Exactly half a turn is expected to go up, from 0
// to 5. A target of -90 comes back as -90, not 270.
TEST(AgentMotion, TurnTowardTakesTheShorterWayAndStopsOnTheHeading) {
  struct Case {
    float current, target, step, yaw;
  };
  const std::vector<Case> cases = {
      {0, 90, 10, 10},     {0, 90, 100, 90}, {350, 10, 5, 355},  // across 0, the short way
      {10, 350, 5, 5},     {90, 90, 5, 90},  {0, 180, 5, 5},     // half a turn: either way
      {0, -90, 1000, -90}, {45, 50, 0, 45},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(AgentMotion::turnToward(c.current, c.target, c.step), c.yaw)
        << c.current << " -> " << c.target << " by " << c.step;
  }
}
