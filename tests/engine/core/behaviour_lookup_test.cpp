// Finding and calling a behaviour by its kind name, the way the match manager reaches the
// analytics wrapper and the interstitial pacer.
#include <gtest/gtest.h>

#include "engine/api/world.h"
#include "support/test_world.h"

namespace {

using engine::Operation;

// LoudSpy adds only a kind name of its own, so the lookups can tell a derived kind from its base.
class LoudSpy : public TestSpy {
  ENGINE_KIND(LoudSpy)
};
ENGINE_REGISTER(LoudSpy, TestSpy)

TEST(BehaviourLookup, FirstActiveInSceneOrderDepthFirstAndByBaseKind) {
  TestWorld t;
  SceneBuilder s = t.scene();
  engine::GameObject& off = s.object("off");
  off.addComponent<TestSpy>()->label = "off";
  off.setActive(false);
  engine::GameObject& a = s.object("a");
  s.object("a-child", {}, a.ref()).addComponent<TestSpy>()->label = "a-child";
  s.object("b").addComponent<LoudSpy>()->label = "b";

  // The cast turns both a miss and a component that is not a TestSpy into null, so either one
  // reads "none".
  auto label = [&](std::string_view kind) {
    auto* c = dynamic_cast<TestSpy*>(engine::findBehaviour(t.world, kind));
    return c ? c->label : std::string("none");
  };
  EXPECT_EQ(label("TestSpy"), "a-child") << "the inactive root is skipped, then depth first";
  EXPECT_EQ(label("LoudSpy"), "b");
  EXPECT_EQ(label("Component"), "a-child") << "every kind is a Component";
  EXPECT_EQ(label("Nothing"), "none");

  // The first root wins as soon as it is active again, so no earlier answer is being remembered.
  off.setActive(true);
  EXPECT_EQ(label("TestSpy"), "off");
  EXPECT_TRUE(engine::isKind(*off.getComponent<TestSpy>(), "TestSpy"));
  // Kinds match upwards only: a LoudSpy is also a TestSpy, but a plain TestSpy is no LoudSpy.
  EXPECT_FALSE(engine::isKind(*off.getComponent<TestSpy>(), "LoudSpy"));
}

TEST(BehaviourLookup, CallReachesTheStandInAndReportsWhatWasMissing) {
  TestWorld t;
  addStandIn(t.world, "KivAnalytics", {{"pSetEventStr", Operation::ArgType::Text}});
  EXPECT_TRUE(
      engine::callBehaviour(t.world, "KivAnalytics", "pSetEventStr", std::string("Lose Game")));
  EXPECT_TRUE(engine::callBehaviour(t.world, "KivAnalytics", "Hit")) << "the spy's own operation";
  EXPECT_FALSE(engine::callBehaviour(t.world, "KivAnalytics", "Nope"));
  // Here the behaviour itself is absent; the call above found its behaviour but no such operation.
  // Both report false and neither throws.
  EXPECT_FALSE(engine::callBehaviour(t.world, "KivAdsShow", "ShowNow"));
  EXPECT_EQ(t.journal().startingWith("KivAnalytics.pSetEventStr"),
            std::vector<std::string>{"KivAnalytics.pSetEventStr:Lose Game"});
  // Only the "Hit" call counts: the text operation and the two failed calls leave the counter
  // alone.
  EXPECT_EQ(dynamic_cast<TestSpy*>(engine::findBehaviour(t.world, "KivAnalytics"))->hits, 1);
}

}  // namespace
