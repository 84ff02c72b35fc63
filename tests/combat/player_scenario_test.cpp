// The human player in the Game scene, through the driver's scenario files in
// tests/scenarios/player.
#include <gtest/gtest.h>

#include <algorithm>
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
