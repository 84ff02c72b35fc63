// The window's frame pacing: it sleeps off what is left of the stored cap's period, not at all
// within the slack or for a time that is not a number, and a damaged cap paces at 60.
#include "app/game/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(FramePacer, SleepsOffWhatIsLeftOfTheStoredCapsPeriod) {
  struct Case {
    const char* stored;  // the stored cap, as a store line would put it; null: absent
    double spent;
    unsigned sleeps;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {nullptr, 0, 17},      // 60 a second, as the window always paced
      {nullptr, 0.010, 7},   //
      {nullptr, 0.0147, 0},  // within the 2 ms slack of a 16.7 ms period
      {nullptr, 0.050, 0},   // a slow frame
      {nullptr, nan, 0},     //
      {"30", 0, 33},         //
      {"30", 0.020, 13},     //
      {"30", 0.032, 0},      //
      {"45", 0, 17},         // not a cap the panel offers: 60
      {"text", 0, 17},       // a text where a number belongs: 60
  };
  for (const Case& k : cases) {
    engine::Store store;
    if (k.stored && std::string(k.stored) == "text")
      store.setString("settings.frameCap", "30");
    else if (k.stored)
      store.setInt("settings.frameCap", std::stoi(k.stored));
    const FramePacer pacer(store);
    EXPECT_EQ(pacer.sleepMilliseconds(k.spent), k.sleeps)
        << (k.stored ? k.stored : "absent") << " " << k.spent;
  }
}

TEST(FramePacer, ACapChangedInTheStoreAppliesToTheNextFrame) {
  engine::Store store;
  const FramePacer pacer(store);
  EXPECT_NEAR(pacer.period(), 1.0 / 60, 1e-12);
  store.setInt("settings.frameCap", 30);
  EXPECT_NEAR(pacer.period(), 1.0 / 30, 1e-12);
}

}  // namespace
