// ShowHide follows the watched panels' own flags, one frame later.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "ui/show_hide.h"

namespace {
// Two closed panels, two buttons and a ShowHide whose menu is left empty for each test to fill.
// The world is declared first because the members after it are created in it.
struct Fixture {
  engine::World world;
  engine::ObjectRef a = world.create("A"), b = world.create("B");
  engine::ObjectRef btn1 = world.create("Btn1"), btn2 = world.create("Btn2");
  ShowHide* sh = world.create("SH")->addComponent<ShowHide>();
  Fixture() {
    sh->btn1 = btn1;
    sh->btn2 = btn2;
    a->setActive(false);
    b->setActive(false);
  }
};

TEST(ShowHide, ButtonsFollowAnyOpenPanel) {
  Fixture f;
  f.sh->menu = {f.a, f.b};
  f.world.step(0.02);
  EXPECT_FALSE(f.btn1->activeSelf());
  EXPECT_FALSE(f.btn2->activeSelf());
  // One open panel of the two is enough.
  f.b->setActive(true);
  // Opening a panel does not reach the buttons by itself; they change in the next step.
  EXPECT_FALSE(f.btn1->activeSelf());
  f.world.step(0.02);
  EXPECT_TRUE(f.btn1->activeSelf());
  EXPECT_TRUE(f.btn2->activeSelf());
  f.b->setActive(false);
  f.world.step(0.02);
  EXPECT_FALSE(f.btn1->activeSelf());
  EXPECT_FALSE(f.btn2->activeSelf());
}

TEST(ShowHide, EmptyMenuKeepsButtonsHidden) {
  // With no panels to watch, none counts as open.
  Fixture f;
  f.world.step(0.02);
  EXPECT_FALSE(f.btn1->activeSelf());
  EXPECT_FALSE(f.btn2->activeSelf());
}
}  // namespace
