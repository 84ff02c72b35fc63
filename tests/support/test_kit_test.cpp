// The test kit itself: every world keeps its own journal, and frames and seconds step the
// clock they say.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

// The spy notes its awake and enable inside addComponent, before the label is set, so those
// entries read "spy."; start waits for the first frame and by then carries the label.
TEST(TestKit, EachWorldKeepsItsOwnJournal) {
  TestWorld first;
  first.scene().object("a").addComponent<TestSpy>()->label = "a";
  {
    TestWorld second;
    second.scene().object("b").addComponent<TestSpy>()->label = "b";
    second.frames(1);
    EXPECT_EQ(second.journal().joined(), "spy.awake spy.enable b.start");
  }
  // The second world has stepped and gone by now, yet this one's start is still pending because
  // only its own frames bring it.
  EXPECT_EQ(first.journal().joined(), "spy.awake spy.enable") << "nothing of the other world";
  first.frames(1);
  EXPECT_EQ(first.journal().joined(), "spy.awake spy.enable a.start");
}

TEST(TestKit, FramesAndSecondsStepTheClock) {
  TestWorld t;
  t.frames(3);
  EXPECT_NEAR(t.now(), 0.06, 1e-9);
  t.seconds(1.0, 1.0 / 60);
  // One second at 1/60 is 60 frames, on top of the 3 before: 63.
  EXPECT_EQ(t.world.time().frameCount, 63u);
  EXPECT_NEAR(t.now(), 1.06, 1e-6);
}

TEST(TestKit, AStandInIsFoundByItsNameAndRecordsItsCalls) {
  using engine::Operation;
  TestWorld t;
  TestSpy& pacer =
      addStandIn(t.world, "KivAdsShow",
                 {{"ShowNow", Operation::ArgType::None}, {"Count", Operation::ArgType::Int}});
  EXPECT_EQ(pacer.kind().name(), "KivAdsShow");
  EXPECT_TRUE(pacer.kind().isA(TestSpy::staticKind()));
  EXPECT_EQ(pacer.gameObject().name(), "KivAdsShow");
  pacer.call("ShowNow");
  pacer.call("Count", int32_t{3});
  EXPECT_EQ(t.journal().startingWith("KivAdsShow."),
            (std::vector<std::string>{"KivAdsShow.ShowNow", "KivAdsShow.Count:3"}));
  EXPECT_EQ(t.world.findObjectOfType<TestSpy>(), &pacer);
}

}  // namespace
