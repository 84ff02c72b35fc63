#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/game_object.h"
#include "engine/core/world_internals.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "support/test_world.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
constexpr float kHeight = 3;  // combatants stand above the mesh

ArenaSettings square(float half, std::vector<BoxObstacle> obstacles = {}) {
  ArenaSettings a;
  a.outline = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  a.obstacles = std::move(obstacles);
  a.cellSize = 0.5f;
  return a;
}

// A wall across the middle of the arena, x in [-2, 2], z in [-30, 30].
const BoxObstacle kWall{{0, 1, 0}, {4, 2, 60}};

float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct NavWorld : TestWorld {
  Navigation& nav = WorldInternals::system<Navigation>(world);

  explicit NavWorld(const ArenaSettings& arena = square(50)) { EXPECT_TRUE(nav.build(arena)); }

  NavMeshAgent& spawn(Vec3 at, float speed = 10, float stopping = 0) {
    ObjectRef o = world.create("agent");
    o->setPosition(at);
    auto* a = o->addComponent<NavMeshAgent>();
    a->speed = speed;
    a->acceleration = 40;
    a->stoppingDistance = stopping;
    return *a;
  }

  static bool arrived(const NavMeshAgent& a) {
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance &&
           a.velocity() == Vec3{};
  }

  // Steps until every agent has arrived or the frames run out; `each` sees every frame.
  int walk(std::vector<NavMeshAgent*> agents, int maxFrames,
           const std::function<void()>& each = {}) {
    for (int f = 1; f <= maxFrames; ++f) {
      frames(1, kDt);
      if (each) each();
      bool all = true;
      for (auto* a : agents) all = all && arrived(*a);
      if (all) return f;
    }
    return -1;
  }
};

}  // namespace

TEST(Navigation, BuildsOnlyAWalkableFloor) {
  TestWorld t;
  Navigation& nav = WorldInternals::system<Navigation>(t.world);
  EXPECT_TRUE(nav.build(square(50)));
  EXPECT_TRUE(nav.hasMesh());
  EXPECT_GT(nav.polygonCount(), 0);
  ArenaSettings none;
  EXPECT_FALSE(nav.build(none));
  EXPECT_FALSE(nav.hasMesh());
  ArenaSettings zeroCell = square(50);
  zeroCell.cellSize = 0;
  EXPECT_FALSE(nav.build(zeroCell));
  ArenaSettings line;
  line.outline = {{0, 0}, {10, 0}, {20, 0}};
  EXPECT_FALSE(nav.build(line));
  // Covered by an obstacle: nothing left to walk.
  EXPECT_FALSE(nav.build(square(10, {{{0, 1, 0}, {30, 2, 30}}})));
  // A scene without an arena drops the mesh.
  EXPECT_TRUE(nav.build(square(50)));
  nav.sceneLoaded(SceneSettings{});
  EXPECT_FALSE(nav.hasMesh());
}

TEST(Navigation, OutlineTriangulationCoversThePolygon) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    double area;
  };
  const std::vector<Case> cases = {
      {"square ccw", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
      {"square cw", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100},
      {"L shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300},
      {"collinear and repeated points",
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}},
       100},
      {"closed ring", {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 50},
      {"too few points", {{0, 0}, {1, 1}}, 0},
      {"no area", {{0, 0}, {1, 1}, {2, 2}}, 0},
  };
  for (const Case& c : cases) {
    std::vector<int> tris = triangulateOutline(c.outline);
    ASSERT_EQ(tris.size() % 3, 0u) << c.name;
    double area = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
      Vec2 a = c.outline[tris[i]], b = c.outline[tris[i + 1]], d = c.outline[tris[i + 2]];
      area += std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
    }
    EXPECT_NEAR(area, c.area, 1e-6) << c.name;
  }
}

TEST(Navigation, ASceneWithAnArenaGivesItsAgentsAMesh) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("arena-navigation-" + std::to_string(getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes.json") << R"(["Walk", "Empty"])";
  std::ofstream(dir / "scenes" / "Walk.json") << R"({
    "settings": {"arena": {"outline": [[-50, -50], [50, -50], [50, 50], [-50, 50]],
                           "obstacles": [{"center": [0, 1, 0], "size": [4, 2, 60]}],
                           "cellSize": 1}},
    "objects": [{"name": "Bot", "position": [-20, 3, 0],
                 "components": [{"kind": "NavMeshAgent", "speed": 12, "stoppingDistance": 1.5,
                                 "updateRotation": false}]}]
  })";
  std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": []})";
  {
    World world(dir.string());
    world.loadSceneNow("Walk");
    Navigation* nav = WorldInternals::findSystem<Navigation>(world);
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->hasMesh());
    EXPECT_LT(nav->lastBuildSeconds(), 1.0);
    ObjectRef bot = world.findByName("Bot");
    auto* agent = bot->getComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 12);
    ASSERT_TRUE(agent->setDestination({20, 0, 0}));
    for (int i = 0; i < 1000 && !NavWorld::arrived(*agent); ++i) world.step(kDt);
    EXPECT_TRUE(NavWorld::arrived(*agent));
    EXPECT_LT(flat(bot->position(), {20, 0, 0}), 1.5f + 0.01f);
    EXPECT_EQ(bot->position().y, 3);
    EXPECT_EQ(bot->rotation(), Quat::identity());
    world.loadSceneNow("Empty");
    EXPECT_FALSE(nav->hasMesh());
    EXPECT_EQ(nav->agentCount(), 0);
  }
  fs::remove_all(dir);
}

TEST(Navigation, WalksToTheDestinationAndStopsWithinStoppingDistance) {
  for (float stopping : {0.0f, 3.0f}) {
    SCOPED_TRACE(stopping);
    NavWorld w;
    NavMeshAgent& a = w.spawn({-30, kHeight, 5}, 10, stopping);
    ObjectRef o = a.object();
    const Vec3 target{30, 0, 5};
    ASSERT_TRUE(a.setDestination(target));
    Vec3 last = o->position();
    float fastest = 0;
    int frames = w.walk({&a}, 1000, [&] {
      EXPECT_EQ(o->position().y, kHeight);
      fastest = std::max(fastest, flat(o->position(), last) / kDt);
      last = o->position();
    });
    ASSERT_GT(frames, 0);
    // 60 units at 10 per second, less the stopping distance, with speeding up and slowing down.
    EXPECT_GT(frames * kDt, (60 - stopping) / 10);
    EXPECT_LT(frames * kDt, 9.0f);
    EXPECT_LE(fastest, 10.0f * 1.01f);
    EXPECT_LE(flat(o->position(), target), stopping + 0.06f);
    if (stopping > 0) {
      EXPECT_GT(flat(o->position(), target), stopping - 0.5f);
    }
    EXPECT_TRUE(a.hasPath());
    EXPECT_EQ(a.velocity(), Vec3{});
    // It stays put.
    Vec3 stopped = o->position();
    w.frames(20, kDt);
    EXPECT_EQ(o->position(), stopped);
    EXPECT_EQ(a.velocity(), Vec3{});
  }
}

TEST(Navigation, WalksAroundAnObstacleAndMeasuresThePathNotTheLine) {
  NavWorld w(square(50, {kWall}));
  NavMeshAgent& a = w.spawn({-20, kHeight, 0});
  ObjectRef o = a.object();
  ASSERT_TRUE(a.setDestination({20, 0, 0}));
  w.frames(1, kDt);
  ASSERT_TRUE(a.hasPath());
  // Round the end of the wall: about 2 x hypot(20, 30.5) against 40 in a straight line.
  EXPECT_GT(a.remainingDistance(), 70.0f);
  EXPECT_LT(a.remainingDistance(), 80.0f);
  float previous = a.remainingDistance();
  int frames = w.walk({&a}, 2000, [&] {
    Vec3 p = o->position();
    EXPECT_FALSE(std::abs(p.x) < 2 && std::abs(p.z) < 30) << p.x << " " << p.z;
    EXPECT_LE(a.remainingDistance(), previous + 0.05f);
    previous = a.remainingDistance();
  });
  ASSERT_GT(frames, 0);
  EXPECT_LT(flat(o->position(), {20, 0, 0}), 0.06f);
  EXPECT_EQ(a.remainingDistance(), 0.0f);
}

TEST(Navigation, AnAgentWithoutADestinationStandsStill) {
  NavWorld w;
  NavMeshAgent& a = w.spawn({5, kHeight, -7});
  ObjectRef o = a.object();
  w.frames(30, kDt);
  EXPECT_FALSE(a.hasPath());
  EXPECT_FALSE(a.pathPending());
  EXPECT_EQ(a.remainingDistance(), 0.0f);
  EXPECT_EQ(a.velocity(), Vec3{});
  EXPECT_NEAR(o->position().x, 5, 1e-4);
  EXPECT_NEAR(o->position().z, -7, 1e-4);
  EXPECT_EQ(o->position().y, kHeight);
}

TEST(Navigation, PathIsPendingUntilTheNextFrameThenTheAgentHasOne) {
  NavWorld w;
  NavMeshAgent& a = w.spawn({0, kHeight, 0});
  ASSERT_TRUE(a.setDestination({0, 0, 20}));
  EXPECT_TRUE(a.pathPending());
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.remainingDistance(), 0.0f);
  EXPECT_EQ(a.destination(), (Vec3{0, 0, 20}));
  w.frames(1, kDt);
  EXPECT_FALSE(a.pathPending());
  EXPECT_TRUE(a.hasPath());
  EXPECT_NEAR(a.remainingDistance(), 20, 0.2);
  // A new destination is pending again; the old path counts until it resolves.
  ASSERT_TRUE(a.setDestination({20, 0, 0}));
  EXPECT_TRUE(a.pathPending());
  EXPECT_TRUE(a.hasPath());
  w.frames(1, kDt);
  EXPECT_FALSE(a.pathPending());
  EXPECT_NEAR(a.remainingDistance(), 20, 0.5);
  a.resetPath();
  EXPECT_FALSE(a.hasPath());
  EXPECT_FALSE(a.pathPending());
  EXPECT_EQ(a.remainingDistance(), 0.0f);
  EXPECT_EQ(a.velocity(), Vec3{});
  Vec3 p = a.gameObject().position();
  w.frames(10, kDt);
  EXPECT_EQ(a.gameObject().position(), p);
}

TEST(Navigation, OffTheMeshStartAndDestinationClampToTheNearestPoint) {
  NavWorld w;  // floor x, z in [-50, 50], walkable to about 49.5
  NavMeshAgent& a = w.spawn({80, kHeight, 10});
  ObjectRef o = a.object();
  w.frames(1, kDt);
  EXPECT_GT(o->position().x, 48.5f);
  EXPECT_LT(o->position().x, 50.0f);
  EXPECT_NEAR(o->position().z, 10, 0.01);
  EXPECT_EQ(o->position().y, kHeight);
  EXPECT_EQ(w.nav.nearestPoint({80, kHeight, 10}).y, 0.0f);

  ASSERT_TRUE(a.setDestination({0, 0, -300}));
  ASSERT_GT(w.walk({&a}, 2000), 0);
  EXPECT_NEAR(o->position().x, 0, 0.1);
  EXPECT_GT(o->position().z, -50.0f);
  EXPECT_LT(o->position().z, -48.5f);
  EXPECT_EQ(a.remainingDistance(), 0.0f);
  EXPECT_EQ(a.destination(), (Vec3{0, 0, -300}));
}

TEST(Navigation, AgentsFarOffTheMeshComeToItsEdgeAtOnce) {
  // However far out an agent starts (up to the largest float a data file can hold), it is put
  // on the nearest edge in its first frame: the search never spans more than the mesh's size.
  struct Far {
    Vec3 at;
    float x, z;  // where on the edge it lands, within a cell
  };
  const std::vector<Far> cases = {
      {{1e4f, kHeight, 10}, 49.5f, 10},
      {{3e38f, kHeight, 0}, 49.5f, 0},
      {{-3e38f, kHeight, 3e38f}, -49.5f, 49.5f},
      {{0, kHeight, -3.4e38f}, 0, -49.5f},
  };
  for (const Far& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
    NavWorld w;
    ObjectRef o = w.spawn(c.at).object();
    w.frames(1, kDt);
    EXPECT_NEAR(o->position().x, c.x, 1.0);
    EXPECT_NEAR(o->position().z, c.z, 1.0);
  }
}

TEST(Navigation, RotationFollowsTravelOnlyWhenAsked) {
  NavWorld w;
  NavMeshAgent& turning = w.spawn({-20, kHeight, 10});
  NavMeshAgent& fixed = w.spawn({-20, kHeight, -10});
  fixed.updateRotation = false;
  turning.angularSpeed = 120;
  ASSERT_TRUE(turning.setDestination({20, 0, 10}));  // due +x: yaw 90
  ASSERT_TRUE(fixed.setDestination({20, 0, -10}));
  w.frames(2, kDt);
  // Turning at 120 degrees per second: at most 2.4 degrees a frame.
  float yaw = turning.gameObject().eulerAngles().y;
  EXPECT_GT(yaw, 0.1f);
  EXPECT_LE(yaw, 2 * 2.4f + 0.01f);
  w.frames(60, kDt);
  EXPECT_NEAR(turning.gameObject().eulerAngles().y, 90, 0.5);
  EXPECT_EQ(fixed.gameObject().rotation(), Quat::identity());
  // Walking back turns it round to 270.
  ASSERT_TRUE(turning.setDestination({-45, 0, 10}));
  w.frames(150, kDt);
  EXPECT_NEAR(turning.gameObject().eulerAngles().y, 270, 0.5);
}

TEST(Navigation, RemovingAnAgentMidWalkIsSafe) {
  NavWorld w;
  NavMeshAgent& gone = w.spawn({-20, kHeight, 0});
  NavMeshAgent& stays = w.spawn({-20, kHeight, 4});
  ASSERT_TRUE(gone.setDestination({20, 0, 0}));
  ASSERT_TRUE(stays.setDestination({20, 0, 4}));
  w.frames(20, kDt);
  w.world.destroy(gone.object());
  EXPECT_EQ(w.nav.agentCount(), 2);
  w.frames(1, kDt);
  EXPECT_EQ(w.nav.agentCount(), 1);
  EXPECT_GT(w.walk({&stays}, 1000), 0);

  // Switched off and on again: it comes back idle where it stood.
  ObjectRef o = stays.object();
  ASSERT_TRUE(stays.setDestination({-20, 0, 4}));
  w.frames(10, kDt);
  o->setActive(false);
  EXPECT_EQ(w.nav.agentCount(), 0);
  EXPECT_FALSE(stays.setDestination({0, 0, 0}));
  w.frames(5, kDt);
  o->setActive(true);
  Vec3 p = o->position();
  w.frames(5, kDt);
  EXPECT_FALSE(stays.hasPath());
  EXPECT_EQ(o->position(), p);
  EXPECT_TRUE(stays.setDestination({0, 0, 0}));
}

TEST(Navigation, AgentsWaitForAMeshAndFollowItWhenItChanges) {
  TestWorld t;
  Navigation& nav = WorldInternals::system<Navigation>(t.world);
  ObjectRef o = t.world.create("agent");
  o->setPosition({-20, kHeight, 0});
  auto* a = o->addComponent<NavMeshAgent>();
  a->speed = 10;
  EXPECT_FALSE(a->setDestination({20, 0, 0}));
  EXPECT_FALSE(a->pathPending());
  t.frames(5, kDt);
  EXPECT_EQ(o->position(), (Vec3{-20, kHeight, 0}));

  ASSERT_TRUE(nav.build(square(50)));
  ASSERT_TRUE(a->setDestination({20, 0, 0}));
  t.frames(50, kDt);
  float x = o->position().x;
  EXPECT_GT(x, -20.0f);
  // The mesh goes (a scene without an arena): the agent stands, then walks on with a new one.
  nav.clear();
  EXPECT_FALSE(a->pathPending());
  t.frames(10, kDt);
  EXPECT_EQ(o->position().x, x);
  ASSERT_TRUE(nav.build(square(50, {kWall})));
  EXPECT_TRUE(a->pathPending());
  for (int i = 0; i < 1000 && !NavWorld::arrived(*a); ++i) t.frames(1, kDt);
  EXPECT_LT(flat(o->position(), {20, 0, 0}), 0.06f);
}

TEST(Navigation, TheSameArenaAgainKeepsTheMeshAndItsWalkers) {
  NavWorld w;
  NavMeshAgent& a = w.spawn({-20, kHeight, 0});
  ASSERT_TRUE(a.setDestination({20, 0, 0}));
  w.frames(10, kDt);
  ASSERT_TRUE(a.hasPath());
  // Loaded again, unchanged: nothing is rebuilt and the walk goes on undisturbed.
  ASSERT_TRUE(w.nav.build(square(50)));
  EXPECT_FALSE(a.pathPending());
  // Another bake of the same arena is another mesh: the walker asks again for its path.
  NavBakeSettings wider = w.nav.bakeSettings();
  wider.agentRadius = 1;
  w.nav.setBakeSettings(wider);
  ASSERT_TRUE(w.nav.build(square(50)));
  EXPECT_TRUE(a.pathPending());
  // Dropped and built again from what was kept, it carries on as before.
  w.nav.clear();
  ASSERT_TRUE(w.nav.build(square(50)));
  EXPECT_TRUE(a.pathPending());
  ASSERT_GT(w.walk({&a}, 1000), 0);
  EXPECT_LT(flat(a.gameObject().position(), {20, 0, 0}), 0.06f);
}

TEST(Navigation, AnAgentMovedByOtherCodeWalksOnFromThere) {
  NavWorld w;
  NavMeshAgent& a = w.spawn({-20, kHeight, 0});
  ObjectRef o = a.object();
  ASSERT_TRUE(a.setDestination({20, 0, 0}));
  w.frames(20, kDt);
  o->setPosition({0, kHeight, 30});
  w.frames(1, kDt);
  EXPECT_NEAR(o->position().z, 30, 0.5);
  ASSERT_GT(w.walk({&a}, 1000), 0);
  EXPECT_LT(flat(o->position(), {20, 0, 0}), 0.06f);
  EXPECT_EQ(o->position().y, kHeight);
}

TEST(Navigation, AgentsSharingADestinationAllComeToRest) {
  NavWorld w;
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 4; ++i) {
    agents.push_back(&w.spawn({-20, kHeight, i * 3.0f - 4.5f}));
    ASSERT_TRUE(agents.back()->setDestination({20, 0, 0}));
  }
  // What a wandering bot waits for before it picks a new point: the path is resolved, the
  // remaining distance is within stopping distance, and there is no path or no motion.
  auto resting = [](const NavMeshAgent& a) {
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance &&
           (!a.hasPath() || a.velocity() == Vec3{});
  };
  int restingFor = 0;
  for (int f = 0; f < 1500 && restingFor < 10; ++f) {
    w.frames(1, kDt);
    bool all = true;
    for (auto* a : agents) all = all && resting(*a);
    restingFor = all ? restingFor + 1 : 0;
  }
  EXPECT_EQ(restingFor, 10);
  // Jammed round the point, they give up their paths rather than push for ever.
  for (auto* a : agents) EXPECT_LT(flat(a->gameObject().position(), {20, 0, 0}), 1.5f);
}

TEST(Navigation, TheCrowdGrowsPastItsCapacity) {
  // Agents joining a crowd that is full, and more agents waiting than a new mesh's crowd holds.
  for (bool waitForMesh : {false, true}) {
    SCOPED_TRACE(waitForMesh);
    TestWorld t;
    Navigation& nav = WorldInternals::system<Navigation>(t.world);
    nav.setMaxAgents(2);
    if (!waitForMesh) {
      ASSERT_TRUE(nav.build(square(50)));
    }
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) {
      ObjectRef o = t.world.create("agent");
      o->setPosition({-30, kHeight, i * 8.0f - 16});
      agents.push_back(o->addComponent<NavMeshAgent>());
      agents.back()->speed = 10;
      agents.back()->stoppingDistance = 1;
    }
    if (waitForMesh) {
      ASSERT_TRUE(nav.build(square(50)));
    }
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(agents[i]->setDestination({30, 0, i * 8.0f - 16}));
    EXPECT_GE(nav.maxAgents(), 5);
    for (int f = 0; f < 1500; ++f) t.frames(1, kDt);
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(NavWorld::arrived(*agents[i]));
      EXPECT_LT(flat(agents[i]->gameObject().position(), {30, 0, i * 8.0f - 16}), 1.1f);
    }
  }
}

TEST(Navigation, SetMaxAgentsGivesTheRoomAskedFor) {
  NavWorld w;
  NavMeshAgent& a = w.spawn({-20, kHeight, 0});
  NavMeshAgent& b = w.spawn({-20, kHeight, 4});
  ASSERT_TRUE(a.setDestination({20, 0, 0}));
  w.frames(10, kDt);
  // With a crowd in place as without one: the size asked for, never less than the agents.
  w.nav.setMaxAgents(200);
  EXPECT_EQ(w.nav.maxAgents(), 200);
  w.nav.setMaxAgents(1);
  EXPECT_EQ(w.nav.maxAgents(), 2);
  // Moved to the new crowd, the walker walks on and the other stands.
  Vec3 standing = b.gameObject().position();
  ASSERT_GT(w.walk({&a}, 1000), 0);
  EXPECT_LT(flat(a.gameObject().position(), {20, 0, 0}), 0.06f);
  EXPECT_FALSE(b.hasPath());
  EXPECT_LT(flat(b.gameObject().position(), standing), 0.01f);
  // Full again, the next agent doubles it.
  w.spawn({0, kHeight, 10});
  EXPECT_EQ(w.nav.maxAgents(), 4);
  EXPECT_EQ(w.nav.agentCount(), 3);
}

TEST(Navigation, ManyRequestsAreAllAnsweredWithinAFewFrames) {
  NavWorld w(square(50, {kWall}));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    agents.push_back(&w.spawn({-40.0f + (i % 10) * 3, kHeight, -40.0f + (i / 10) * 3}));
    ASSERT_TRUE(agents.back()->setDestination({30, 0, 20.0f - (i % 10) * 3}));
  }
  int frames = 0;
  auto pending = [&] {
    int n = 0;
    for (auto* a : agents) n += a->pathPending();
    return n;
  };
  for (; pending() > 0 && frames < 10; ++frames) w.frames(1, kDt);
  EXPECT_EQ(pending(), 0);
  EXPECT_GT(frames, 1);  // spread over frames, not all searched at once
  for (auto* a : agents) EXPECT_TRUE(a->hasPath());
}

TEST(Navigation, APausedGameStandsStill) {
  NavWorld w;
  NavMeshAgent& a = w.spawn({-20, kHeight, 0});
  ASSERT_TRUE(a.setDestination({20, 0, 0}));
  w.frames(10, kDt);
  Vec3 p = a.gameObject().position();
  w.world.setTimeScale(0);
  ASSERT_TRUE(a.setDestination({20, 0, 20}));
  w.frames(10, kDt);
  EXPECT_EQ(a.gameObject().position(), p);
  EXPECT_TRUE(a.pathPending());
  w.world.setTimeScale(1);
  w.frames(1, kDt);
  EXPECT_FALSE(a.pathPending());
  EXPECT_NE(a.gameObject().position(), p);
}

TEST(Navigation, TheSameInputsGiveTheSamePositions) {
  auto run = [] {
    NavWorld w(square(50, {kWall}));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
      agents.push_back(&w.spawn({-30.0f + i, kHeight, i * 3.0f - 18}, 6 + i % 3, 0.5f));
      agents.back()->setDestination({30.0f - i, 0, 18 - i * 3.0f});
    }
    w.frames(300, kDt);
    std::vector<float> out;
    for (auto* a : agents) {
      Vec3 p = a->gameObject().position();
      out.insert(out.end(), {p.x, p.z, a->velocity().x, a->velocity().z});
    }
    return out;
  };
  std::vector<float> first = run();
  EXPECT_EQ(first, run());
}

TEST(Navigation, AThousandWideAgentsAllSeeTheirNeighbours) {
  // A lattice of agents of radius 2 (the bots' width), 13 apart: few enough within the query
  // range (24) for Detour's neighbour search, which keeps the first 32 it finds. Each agent's
  // four nearest are the ones beside it, so it must be among their neighbours. An agent wider
  // than the crowd was made for used to overflow its neighbour grid and drop out of others'
  // lists.
  constexpr int kSide = 32, kCount = 1000;
  constexpr float kApart = 13, kHalf = kSide * kApart / 2 + 10;
  ArenaSettings arena = square(kHalf);
  arena.cellSize = 2;
  NavWorld w(arena);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kCount; ++i) {
    NavMeshAgent& a =
        w.spawn({-kHalf + 15 + (i % kSide) * kApart, kHeight, -kHalf + 15 + (i / kSide) * kApart});
    a.radius = 2;  // grows after joining: the crowd is made anew wider
    agents.push_back(&a);
  }
  w.frames(1, kDt);
  int unseen = 0;
  for (int i = 0; i < kCount; ++i) {
    const int x = i % kSide, z = i / kSide;
    std::vector<int> beside;
    if (x > 0) beside.push_back(i - 1);
    if (x + 1 < kSide && i + 1 < kCount) beside.push_back(i + 1);
    if (z > 0) beside.push_back(i - kSide);
    if (i + kSide < kCount) beside.push_back(i + kSide);
    for (int j : beside) {
      std::vector<const NavMeshAgent*> seen = w.nav.neighbours(*agents[j]);
      if (std::find(seen.begin(), seen.end(), agents[i]) == seen.end()) ++unseen;
    }
  }
  EXPECT_EQ(unseen, 0);
  EXPECT_EQ(w.nav.agentCount(), kCount);
}
