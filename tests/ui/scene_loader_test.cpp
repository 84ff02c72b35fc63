// A control that loads a scene by name: it loads the named scene after the frame, and refuses a
// name the game does not have instead of stopping the game.
#include "ui/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/api/services.h"
#include "engine/api/world.h"
#include "match/gm.h"

TEST(SceneLoader, LoadsTheNamedSceneAfterTheFrameAndRefusesAnUnknownOne) {
  engine::World world;
  world.loadSceneNow("Menu");
  // The menu's own start control goes through MM; a loader of the test's is put beside it.
  auto* loader = world.create("Loader")->addComponent<SceneLoader>();
  ASSERT_NE(loader, nullptr);

  loader->scene = "Nowhere";
  loader->Load();
  world.step(0.02);
  EXPECT_EQ(world.sceneName(), "Menu");
  ASSERT_FALSE(world.log().lines().empty());
  EXPECT_NE(world.log().lines().back().find("Nowhere"), std::string::npos);

  loader->scene = "Game";
  loader->Load();
  EXPECT_EQ(world.sceneName(), "Menu") << "not before the frame ends";
  world.step(0.02);
  EXPECT_EQ(world.sceneName(), "Game");
  EXPECT_NE(GM::Inst(world), nullptr);
}
