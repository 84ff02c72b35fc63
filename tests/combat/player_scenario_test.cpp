// The human player in the Game scene, through the driver's scenario files in
// tests/scenarios/player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/scenario_run.h"

namespace {
using driver::Json;

const std::string kPivot = "Player/Body/Pivot/";
Json weapon(const std::string& kind) { return kPivot + kind; }
Json slots(const char* a, const char* b, const char* c) {
  auto one = [](const char* k) { return k ? Json(kPivot + k) : Json(nullptr); };
  return Json::array({one(a), one(b), one(c)});
}
bool lies(const Json& drops, const std::string& path) {
  const auto paths = pathsOf(drops);
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}
}  // namespace

TEST(PlayerScenario, WeaponSlotsFillFromPickupsAndTheButtonCyclesThem) {
  const ScenarioRun r = runScenarioFile("player/weapon_slots.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.size(), 28u);
  // One weapon: the button keeps it.
  EXPECT_EQ(r[0], weapon("pistol"));
  EXPECT_EQ(r[1], "60");
  // The kind in hand: 20 rounds at once, label refreshed, pickup gone.
  EXPECT_EQ(r[2], "80");
  EXPECT_FALSE(lies(r[3], "Drop_pistol"));
  // A new kind, free slot: lowest free slot, in hand unchanged, label unchanged.
  EXPECT_EQ(r[4], slots("pistol", "uzi", nullptr));
  EXPECT_EQ(r[5], weapon("pistol"));
  EXPECT_EQ(r[6], 90 + 25);
  EXPECT_EQ(r[7], "80");
  // [pistol, uzi]: uzi, then back to the pistol at the empty slot.
  EXPECT_EQ(r[8], weapon("uzi"));
  EXPECT_EQ(r[9], "145");
  EXPECT_EQ(r[10], weapon("pistol"));
  // A carried kind not in hand: its reserve grows, the label keeps the weapon in hand.
  EXPECT_EQ(r[11], 115 + 25);
  EXPECT_EQ(r[12], "80");
  // Three slots: 0 -> 1 -> 2 -> 0.
  EXPECT_EQ(r[13], slots("pistol", "uzi", "ak"));
  EXPECT_EQ(r[14], weapon("uzi"));
  EXPECT_EQ(r[15], weapon("ak"));
  EXPECT_EQ(r[16], weapon("pistol"));
  // The timed swap: under way after one step, done on the sixth, replacing the weapon in hand.
  EXPECT_FLOAT_EQ(r[17].get<float>(), 0.4f);
  EXPECT_EQ(r[18], weapon("pistol"));
  EXPECT_EQ(r[19], 0);
  EXPECT_EQ(r[20], slots("galil", "uzi", "ak"));
  EXPECT_EQ(r[21], weapon("galil"));
  EXPECT_EQ(r[22], std::to_string(35 + 70 + 30));
  EXPECT_FALSE(lies(r[23], "Drop_galil"));
  // Stepping off before the swap ends: indicator empty, slots unchanged, pickup still there.
  EXPECT_GT(r[24].get<float>(), 0.0f);
  EXPECT_EQ(r[25], 0);
  EXPECT_EQ(r[26], slots("galil", "uzi", "ak"));
  EXPECT_TRUE(lies(r[27], "Drop_rg"));
}

TEST(PlayerScenario, GrenadesChargeWhileHeldAndGunsFireAtTheirRate) {
  const ScenarioRun r = runScenarioFile("player/aim_and_throw.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.size(), 20u);
  EXPECT_EQ(r[0], 1) << "the survival clock reads 1 right after start-up";
  // Held: nothing thrown, the countdown shows 3.
  EXPECT_EQ(r[1], 1);
  EXPECT_EQ(r[2], "3");
  // Let go: thrown, the fuse back at 0.2, the countdown cleared.
  EXPECT_EQ(r[3], 0);
  EXPECT_FLOAT_EQ(r[4].get<float>(), 0.2f);
  EXPECT_EQ(r[5], "");
  // Held on: not yet after 74 steps; thrown by itself on the 75th; no charging after it.
  EXPECT_EQ(r[6], 1);
  EXPECT_EQ(r[7], "1");
  EXPECT_EQ(r[8], 0);
  EXPECT_EQ(r[9], false);
  // The fuse-0 grenade is in flight, then home again in the next frame, having gone off.
  EXPECT_EQ(r[10].size(), 2u);
  ASSERT_EQ(r[11].size(), 3u);
  EXPECT_EQ(r[11][2].at("components")[0].at("weaponType"), "grenade");
  EXPECT_EQ(r[12], 1) << "reloaded";
  EXPECT_EQ(r[13], false) << "no new charge while the stick stays held";
  // A charge begun with the grenade, let go with the pistol in hand: nothing thrown or fired.
  EXPECT_EQ(r[14], true);
  EXPECT_EQ(r[15], weapon("pistol"));
  EXPECT_EQ(r[16], 1);
  EXPECT_EQ(r[17], 12);
  // The pistol held for 1.1 s at one round per 0.3 s.
  EXPECT_EQ(r[18], 12 - 4);
  EXPECT_EQ(r[19], 5) << "about 4.4 s of play after the first second";
}

TEST(PlayerScenario, PickupsAppearAroundTheLivingPlayerWhileFewerThan25AreCounted) {
  const ScenarioRun r = runScenarioFile("player/drops_spawner.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.size(), 12u);
  // Two seconds before the first respawn: nothing.
  EXPECT_EQ(r[0], 0);
  EXPECT_TRUE(r[1].empty());
  // Within half a second of the respawn: one, at height 4, within 95 of the player.
  EXPECT_EQ(r[2], 1);
  ASSERT_EQ(r[3].size(), 1u);
  const Json& p = r[4].at("position");
  for (const Json& d : r[3]) {
    const Json& q = d.at("position");
    EXPECT_FLOAT_EQ(q[1].get<float>(), 4.0f);
    const double dx = q[0].get<double>() - p[0].get<double>();
    const double dz = q[2].get<double>() - p[2].get<double>();
    EXPECT_LE(dx * dx + dz * dz, 95.0 * 95.0 * (1 + 1e-6));
  }
  // 24 -> 25, then none at 25.
  EXPECT_EQ(r[5], 25);
  EXPECT_EQ(r[6], 25);
  EXPECT_EQ(r[7].size(), 2u);
  // Paused: none; resumed: the next.
  EXPECT_EQ(r[8], 3);
  EXPECT_EQ(r[9], 4);
  // Dead: none.
  EXPECT_EQ(r[10], nullptr);
  EXPECT_EQ(r[11], 4);
}

namespace {
double groundDistance(const Json& a, const Json& b) {
  const double dx = a[0].get<double>() - b[0].get<double>();
  const double dz = a[2].get<double>() - b[2].get<double>();
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

TEST(PlayerScenario, CameraStaysWithoutAPlayerGlidesToANewOneAndStaysAboveIt) {
  const ScenarioRun r = runScenarioFile("player/camera.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.size(), 8u);
  auto pos = [&](size_t i) { return r[i].at("position"); };
  EXPECT_EQ(pos(0), Json::array({0.0, 100.0, 0.0})) << "no player: the scene's place";
  const Json player = pos(4);
  const Json target = Json::array({player[0], player[1].get<double>() + 10, player[2]});
  // Far across the arena: closer after one step and after six, but not there yet.
  EXPECT_GT(groundDistance(pos(1), target), 100.0);
  EXPECT_LT(groundDistance(pos(2), target), groundDistance(pos(1), target));
  EXPECT_GT(groundDistance(pos(2), target), 10.0);
  // Reached, and kept, 10 above the player.
  for (size_t i : {3u, 5u}) {
    EXPECT_NEAR(pos(i)[0].get<double>(), target[0].get<double>(), 1e-3);
    EXPECT_NEAR(pos(i)[1].get<double>(), target[1].get<double>(), 1e-3);
    EXPECT_NEAR(pos(i)[2].get<double>(), target[2].get<double>(), 1e-3);
  }
  EXPECT_EQ(pos(5), pos(3));
  // Dead: the camera stays where it was and follows nobody.
  EXPECT_EQ(pos(6), pos(5));
  EXPECT_EQ(r[7], nullptr);
}

TEST(PlayerScenario, LosingFocusPausesUntilResumedAndTheMenuLeadsBackToANewMatch) {
  const ScenarioRun r = runScenarioFile("player/pause_and_menu.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.size(), 14u);
  EXPECT_EQ(r[0], 1);
  // Focus lost: game time stands still for 100 frames, the pause panel shows.
  EXPECT_EQ(r[1].at("timeScale"), 0);
  EXPECT_DOUBLE_EQ(r[1].at("time").get<double>(), 0.04);
  EXPECT_EQ(r[2].at("active"), true);
  EXPECT_EQ(r[3], 1) << "the survival clock stood still";
  // Focus back: still paused.
  EXPECT_EQ(r[4].at("timeScale"), 0);
  // Resumed by hand: running, panel gone, the clock goes on.
  EXPECT_EQ(r[5].at("timeScale"), 1);
  EXPECT_EQ(r[6].at("active"), false);
  EXPECT_EQ(r[7], 2);
  // The pause button does the same.
  EXPECT_EQ(r[8].at("timeScale"), 0);
  EXPECT_EQ(r[9].at("active"), true);
  // Menu from the pause panel, then start: a new, running match waiting for its first respawn.
  EXPECT_EQ(r[10].at("active"), true);
  EXPECT_EQ(r[11].at("timeScale"), 1);
  EXPECT_EQ(r[12].at("active"), true);
  EXPECT_EQ(r[13], nullptr);
}

TEST(PlayerScenario, AWholeLifeFromRespawnToResultsAndBack) {
  const ScenarioRun r = runScenarioFile("player/whole_life.jsonl");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.size(), 22u);
  // The player's slot is named from the default (no "name" stored) and labelled.
  const Json& roster = r[0];
  ASSERT_EQ(roster[0].at("isPlayer"), true);
  EXPECT_EQ(roster[0].at("bot"), "Player");
  EXPECT_EQ(roster[0].at("name"), "Нагибатор_Вася");
  EXPECT_EQ(r[1], "Нагибатор_Вася");
  // The fight: one kill, credited to the player's slot; level 2.
  EXPECT_EQ(r[2], 1);
  EXPECT_EQ(r[3][0].at("scores"), 1);
  EXPECT_EQ(r[4], 2);
  // A pickup of a new kind into the free slot.
  EXPECT_EQ(r[5], slots("ak", "uzi", nullptr));
  const int seconds = r[6].get<int>();
  EXPECT_GE(seconds, 5);
  // Death: the results panel with kills, seconds and money; 100 per kill + kills x s / 600.
  EXPECT_EQ(r[7].at("active"), true);
  EXPECT_EQ(r[8], "手雷奖励: 1");
  EXPECT_EQ(r[9], "时间奖励: " + std::to_string(seconds));
  const int reward = 100 + seconds / 600;
  EXPECT_EQ(r[10], "金钱奖励: " + std::to_string(reward));
  EXPECT_EQ(r[11], std::to_string(50 + reward));
  EXPECT_EQ(r[12].at("money"), 50 + reward);
  EXPECT_EQ(r[12].at("currWeapon"), 0) << "the next life starts with the pistol";
  // Removed at the end of the frame; the slot keeps its name and score.
  EXPECT_EQ(r[13], nullptr);
  EXPECT_EQ(r[14][0].at("bot"), nullptr);
  EXPECT_EQ(r[14][0].at("name"), "Нагибатор_Вася");
  EXPECT_EQ(r[14][0].at("scores"), 1);
  // Back again: panel hidden, a fresh life with the pistol alone, level 1, clock at 1.
  EXPECT_EQ(r[15].at("active"), false);
  EXPECT_EQ(r[16], "Player");
  EXPECT_EQ(r[17], 1);
  EXPECT_EQ(r[18], 0);
  EXPECT_EQ(r[19], slots("pistol", nullptr, nullptr));
  EXPECT_EQ(r[20], 1);
  EXPECT_EQ(r[21], "Нагибатор_Вася");
}
