/*
 * Follows a kill message through the feed: DisplayKillingInfo appends a text object to
 * floatStatsContainer, the feed places it below the earlier ones, and it fades with the fixed
 * steps until it is destroyed. The tests count frames exactly, relying on one fixed step per frame
 * while the game is not paused.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "match/gm.h"
#include "match_fixture.h"

namespace {
// The newest message is the last child. Gives null when the feed is missing or empty.
engine::GameObject* lastMessage(GM& gm) {
  engine::GameObject* feed = gm.floatStatsContainer.get();
  if (!feed || feed->childCount() == 0) return nullptr;
  return feed->child(feed->childCount() - 1).get();
}
}  // namespace

TEST(KillMessage, ReadsKillerBeatsVictimAndGoesLastIntoTheFeed) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  gm.DisplayKillingInfo("Пельмень", "影子猎手");
  gm.DisplayKillingInfo("A", "");
  engine::GameObject* feed = gm.floatStatsContainer.get();
  ASSERT_EQ(feed->childCount(), 2);
  EXPECT_EQ(feed->child(0)->getComponent<engine::Text>()->text, "Пельмень 击败 影子猎手");
  EXPECT_EQ(lastMessage(gm)->getComponent<engine::Text>()->text, "A 击败 ");
}

TEST(KillMessage, FadesOutOnThe52ndFixedStepKeepingItsColour) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  gm.DisplayKillingInfo("a", "b");
  // The reference turns false once the message is destroyed, but label is a raw pointer and may be
  // read only while message still holds.
  engine::ObjectRef message = lastMessage(gm)->ref();
  auto* label = message->getComponent<engine::Text>();
  const uint64_t steps0 = m.world.time().fixedStepCount;
  m.frames(51);
  // Pins one fixed step to one frame, without which the frame counts here would not prove the 52nd
  // step.
  ASSERT_EQ(m.world.time().fixedStepCount - steps0, 51u);
  ASSERT_TRUE(message);
  EXPECT_GT(label->color.a, 0.0f);
  EXPECT_LT(label->color.a, 5.0f / 255.0f);
  EXPECT_EQ(label->color.r, 0.2f);
  EXPECT_EQ(label->color.g, 0.4f);
  EXPECT_EQ(label->color.b, 0.6f);
  m.frames(1);
  EXPECT_FALSE(message);
}

TEST(KillMessage, StaysWhilePausedAndFadesAfterResume) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  gm.PauseGame();
  gm.DisplayKillingInfo("a", "b");
  engine::ObjectRef message = lastMessage(gm)->ref();
  // Nearly six times the 52 steps a message lasts when the game runs.
  m.frames(300);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->getComponent<engine::Text>()->color.a, 1.0f);
  gm.ResumeGame();
  // The full 52 steps are still needed after resuming, so none of the paused frames counted
  // towards the fade.
  m.frames(51);
  EXPECT_TRUE(message);
  m.frames(1);
  EXPECT_FALSE(message);
}

TEST(KillMessage, FeedStacksMessagesTopDownAndClosesUpAsTheyGo) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  gm.DisplayKillingInfo("a", "1");
  m.frames(20);
  gm.DisplayKillingInfo("b", "2");
  gm.DisplayKillingInfo("c", "3");
  m.frames(1);
  engine::GameObject* feed = gm.floatStatsContainer.get();
  auto rowOf = [&](int child) {
    return feed->child(child)->getComponent<engine::Text>()->position;
  };
  ASSERT_EQ(feed->childCount(), 3);
  EXPECT_EQ(rowOf(0), engine::Vec2(0, 0));
  EXPECT_EQ(rowOf(1), engine::Vec2(0, -30));
  EXPECT_EQ(rowOf(2), engine::Vec2(0, -60));
  // The first message has now lived 20 + 1 + 32 = 53 frames, one past its last step, and the other
  // two 33, so only it is gone and they have moved up by one row of 30.
  m.frames(32);  // the first message has faded out
  ASSERT_EQ(feed->childCount(), 2);
  EXPECT_EQ(feed->child(0)->getComponent<engine::Text>()->text, "b 击败 2");
  EXPECT_EQ(rowOf(0), engine::Vec2(0, 0));
  EXPECT_EQ(rowOf(1), engine::Vec2(0, -30));
}
