// The player's settings as stored: defaults that play as the game does without them, damaged
// values that fall back alone and are reported without a write, and writes held to the rules.
#include "ui/player_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/api/services.h"

namespace {

using player_settings::read;

TEST(PlayerSettings, AnEmptyStorePlaysAsTheGameDoesWithoutSettings) {
  engine::Store store;
  std::vector<std::string> reports;
  const player_settings::Values v =
      player_settings::values(store, [&](const std::string& l) { reports.push_back(l); });
  EXPECT_EQ(v.volume, 1.0f);
  EXPECT_FALSE(v.leftHanded);
  EXPECT_EQ(v.stickScale, 1.0f);
  EXPECT_EQ(v.stickOpacity, 1.0f);
  EXPECT_EQ(v.framesPerSecond, 60);
  EXPECT_FALSE(v.showFps);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(store.values().empty());  // reading wrote nothing
}

TEST(PlayerSettings, StoredValuesWithinTheRulesReadAsStored) {
  engine::Store store;
  // Zero is a valid volume and must not be taken for a missing value, which would read as full
  // volume.
  store.setInt("settings.volume", 0);
  store.setInt("settings.leftHanded", 1);
  store.setInt("settings.stickSize", 150);
  store.setInt("settings.stickTransparency", 80);
  store.setInt("settings.frameCap", 30);
  store.setInt("settings.showFps", 1);
  // The report callback may be left out, as here.
  const player_settings::Values v = player_settings::values(store);
  EXPECT_EQ(v.volume, 0.0f);
  EXPECT_TRUE(v.leftHanded);
  EXPECT_FLOAT_EQ(v.stickScale, 1.5f);
  // Stored as transparency but handed out as opacity: 80 percent see-through leaves 0.2.
  EXPECT_FLOAT_EQ(v.stickOpacity, 0.2f);
  EXPECT_EQ(v.framesPerSecond, 30);
  EXPECT_TRUE(v.showFps);
}

TEST(PlayerSettings, ADamagedValueReadsAsItsDefaultIsReportedAndTouchesNothingStored) {
  struct Case {
    const char* key;
    // The store holds whole numbers and texts, so a value can be damaged by its type as well as by
    // its number.
    std::variant<int32_t, std::string> stored;
    // The whole number as the rule gives it, before values() scales it: 100 here is a volume of
    // 1.0 there.
    int32_t reads;
  };
  const int32_t kMin = std::numeric_limits<int32_t>::min();
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  const Case cases[] = {
      {"settings.volume", 101, 100},
      {"settings.volume", -10, 100},
      {"settings.volume", 55, 100},  // off the steps of 10
      {"settings.stickSize", 50, 100},
      {"settings.stickSize", kMin, 100},  // (value - 60) would overflow in 32 bits
      {"settings.stickSize", kMax, 100},
      {"settings.stickTransparency", 90, 0},
      {"settings.leftHanded", 2, 0},
      {"settings.frameCap", 45, 60},
      {"settings.frameCap", 0, 60},
      {"settings.frameCap", std::string("60"), 60},  // a text, even of a good number
      {"settings.showFps", std::string(""), 0},
  };
  for (const Case& k : cases) {
    engine::Store store;
    // Two entries that are no settings, so the comparison at the end also shows that the
    // neighbours were left alone.
    store.setInt("money", 1234);
    store.setString("name", "Ann");
    if (const auto* i = std::get_if<int32_t>(&k.stored))
      store.setInt(k.key, *i);
    else
      store.setString(k.key, std::get<std::string>(k.stored));
    // Taken after the damaged value went in: equality later means that value is still there, not
    // replaced by its default.
    const auto before = store.values();
    std::vector<std::string> reports;
    // Rules are found by the name without its prefix; "settings." is 9 characters, so
    // "settings.volume" gives "volume".
    const std::string name = std::string(k.key).substr(9);
    const player_settings::Rule* rule = player_settings::find(name);
    ASSERT_NE(rule, nullptr) << name;
    EXPECT_EQ(read(store, *rule, [&](const std::string& l) { reports.push_back(l); }), k.reads)
        << k.key;
    // Exactly one report for each read, and the check must stop the test here, as reports[0] is
    // used next.
    ASSERT_EQ(reports.size(), 1u) << k.key;
    EXPECT_NE(reports[0].find(k.key), std::string::npos) << reports[0];
    EXPECT_EQ(store.values(), before) << k.key;
  }
}

TEST(PlayerSettings, WritesAreHeldWithinTheRangeAndOnTheSteps) {
  struct Case {
    const char* name;
    int32_t written, stored;
  };
  // A number out of range goes to the nearer end (250 to 100) and one between steps goes down to
  // the step below (55 to 50, frameCap 45 to 30). Reading is stricter: a stored 55 is not moved to
  // 50 but gives the default, 100.
  const Case cases[] = {
      {"volume", 70, 70},    {"volume", 250, 100},
      {"volume", 55, 50},    {"volume", std::numeric_limits<int32_t>::min(), 0},
      {"stickSize", 65, 60}, {"stickSize", std::numeric_limits<int32_t>::max(), 150},
      {"frameCap", 45, 30},  {"frameCap", 61, 60},
      {"showFps", 7, 1},
  };
  for (const Case& k : cases) {
    engine::Store store;
    const player_settings::Rule* rule = player_settings::find(k.name);
    ASSERT_NE(rule, nullptr);
    player_settings::write(store, *rule, k.written);
    EXPECT_EQ(store.getInt(rule->key), k.stored) << k.name << " " << k.written;
    // What write leaves behind must satisfy read's own rule, or the player's choice would come
    // back as the default.
    EXPECT_EQ(read(store, *rule), k.stored);
  }
}

}  // namespace
