/*
 * Checks how the match manager keeps its roster of ten: filling slots at the start, refilling them
 * after deaths, sorting them by score and printing them as the leaderboard. The tests drive a
 * whole match through the fixture's frames, or call spawnBot, Sortirator and ShowLiderBoard
 * directly where one rule is to be seen alone. Sorting moves whole entries, so an index names the
 * same bot only until the next sort, and tests that run on past a sort find their slot by score or
 * by vacancy. Bot names come from a text resource, which some tests replace before the match is
 * built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "match/gm.h"
#include "match/nickname.h"
#include "match_fixture.h"

namespace {
const std::set<std::string> kNames = {"Alpha", "Beta", "Gamma"};

// Both bounds are inclusive, so a draw from -250 up to but not including 250 is checked as -250 to
// 249. Comparing with the floor rejects fractions.
bool wholeNumberIn(float v, int lo, int hi) {
  return v == std::floor(v) && v >= static_cast<float>(lo) && v <= static_cast<float>(hi);
}

// The exchange sort the leaderboard is defined by: n fixed passes, swap on strictly fewer.
void fixedPassExchangeSort(std::vector<Bots>& r) {
  // Each pass lets a large score climb by one place at least, so as many passes as entries are
  // enough for a full sort. Equal scores are never exchanged, which keeps ties in their old order.
  for (size_t pass = 0; pass < r.size(); ++pass)
    for (size_t j = 1; j < r.size(); ++j)
      if (r[j - 1].scores < r[j].scores) std::swap(r[j - 1], r[j]);
}

Bots entry(std::string name, int32_t scores, bool isPlayer = false) {
  Bots b;
  b.name = std::move(name);
  b.scores = scores;
  b.isPlayer = isPlayer;
  return b;
}

// Indices come out ascending, so front() is the first empty slot in the current order. The
// player's slot is left out because no bot ever fills it.
std::vector<size_t> vacantBotSlots(GM& gm) {
  std::vector<size_t> out;
  for (size_t i = 0; i < gm.bts.size(); ++i)
    if (!gm.bts[i].bot && !gm.bts[i].isPlayer) out.push_back(i);
  return out;
}
}  // namespace

TEST(Roster, StartFillsEveryBotSlotOnTheWideSquareAndListsAllTen) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  ASSERT_EQ(gm.bts.size(), 10u);
  EXPECT_EQ(m.liveBots(), 9);
  EXPECT_FALSE(gm.bts[4].bot);  // the human player's slot waits for the player
  EXPECT_EQ(gm.bts[4].name, "");
  // The expected board is built from the roster itself, in roster order. The player's line is
  // added before the loop skips that entry, and with its empty name it reads "5.  0" with two
  // spaces.
  std::string expected;
  for (size_t i = 0; i < gm.bts.size(); ++i) {
    const Bots& b = gm.bts[i];
    expected += std::to_string(i + 1) + ". " + b.name + " 0\n";
    if (b.isPlayer) continue;
    ASSERT_TRUE(b.bot) << i;
    const engine::Vec3 p = b.bot->gameObject().position();
    EXPECT_EQ(p.y, 3.0f);
    EXPECT_TRUE(wholeNumberIn(p.x, -250, 249)) << p.x;
    EXPECT_TRUE(wholeNumberIn(p.z, -250, 249)) << p.z;
    EXPECT_TRUE(kNames.count(b.name)) << b.name;
    EXPECT_EQ(b.bot->nik->text, b.name);
  }
  EXPECT_EQ(gm.liderBoardTxt->text, expected);
}

TEST(Roster, SpawnRangesIncludeTheLowerAndExcludeTheUpperBound) {
  MatchFixture m;
  GM& gm = m.gm();
  for (int32_t range : {250, 100}) {
    float lo = 1e9f, hi = -1e9f;
    // 1500 spawns give 3000 coordinates over at most 500 values, so with even draws each bound
    // should turn up about six times. That makes the exact checks on lo and hi below reasonable.
    for (int i = 0; i < 1500; ++i) {
      gm.spawnBot(0, range);
      engine::GameObject& o = gm.bts[0].bot->gameObject();
      for (float v : {o.position().x, o.position().z}) {
        ASSERT_TRUE(wholeNumberIn(v, -range, range - 1)) << v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      // The slot is used again on the next turn, so its bot is removed first; otherwise the bots
      // would pile up in the world.
      m.world.destroy(o.ref());
    }
    m.frames(1, 0);
    EXPECT_EQ(lo, static_cast<float>(-range));
    EXPECT_EQ(hi, static_cast<float>(range - 1));
  }
}

TEST(Roster, DeadBotIsReplacedWithinASecondKeepingNameAndScore) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  m.frames(10);
  const size_t slot = 7;
  gm.bts[slot].scores = 4;
  const std::string name = gm.bts[slot].name;
  // Kept to prove later that the slot holds a new object and not the old one come back.
  const engine::ObjectRef old = gm.bts[slot].bot.object();
  m.world.destroy(old);
  m.frames(1);
  ASSERT_FALSE(gm.bts[slot].bot);
  const double died = m.now();
  // The board keeps the slot's line while it is vacant.
  gm.ShowLiderBoard();
  EXPECT_NE(gm.liderBoardTxt->text.find(". " + name + " 4\n"), std::string::npos);
  // The slot moves up the board at the next sort (it has the only kills): follow it by score.
  auto slotNow = [&] {
    return std::find_if(gm.bts.begin(), gm.bts.end(), [](const Bots& b) { return b.scores == 4; });
  };
  while (!slotNow()->bot && m.now() < died + 2) m.frames(1);
  auto it = slotNow();
  // The loop above gives up two seconds after the death, so a slot that is never refilled fails
  // here and doesn't hang the test.
  ASSERT_TRUE(it->bot);
  EXPECT_EQ(it->name, name);
  EXPECT_LE(m.now() - died, 1.0 + 1e-6);
  EXPECT_NE(it->bot.object(), old);
  EXPECT_EQ(it->bot->nik->text, name);
  const engine::Vec3 p = it->bot->gameObject().position();
  EXPECT_EQ(p.y, 3.0f);
  // A replacement lands on the smaller square of 100 each way, where the start used 250.
  EXPECT_TRUE(wholeNumberIn(p.x, -100, 99)) << p.x;
  EXPECT_TRUE(wholeNumberIn(p.z, -100, 99)) << p.z;
}

TEST(Roster, SlotsEmptiedTogetherRefillOnePerSecondFirstEmptyInSortedOrder) {
  MatchFixture m;
  m.start();
  GM& gm = m.gm();
  // Scores that the next leaderboard pass reorders: slot 9 goes to the top.
  gm.bts[9].scores = 5;
  gm.bts[2].scores = 2;
  m.frames(50);  // one second: the board has sorted
  ASSERT_EQ(gm.bts[0].scores, 5);
  ASSERT_EQ(gm.bts[1].scores, 2);
  // Kill three bots at once: the top one, and two from the middle.
  std::vector<std::string> dead = {gm.bts[0].name, gm.bts[6].name, gm.bts[3].name};
  // Destroyed in the order 6, 0, 3, so a refill order of 0, 3, 6 can't come from the order of the
  // deaths.
  for (size_t i : {6u, 0u, 3u}) m.world.destroy(gm.bts[i].bot.object());
  m.frames(1);
  ASSERT_EQ(vacantBotSlots(gm), (std::vector<size_t>{0, 3, 6}));
  std::vector<size_t> refilled;
  std::vector<double> when;
  // 200 frames are four seconds, room for three refills a second apart.
  for (int i = 0; i < 200 && refilled.size() < 3; ++i) {
    const std::vector<size_t> before = vacantBotSlots(gm);
    m.frames(1);
    const std::vector<size_t> after = vacantBotSlots(gm);
    if (after.size() < before.size()) {
      ASSERT_EQ(before.size() - after.size(), 1u) << "more than one refill in a pass";
      // The vacancies are compared frame by frame: one fewer means a refill, and the slot that
      // vanished must be the one that was first in line before the frame.
      refilled.push_back(before.front());
      EXPECT_EQ(std::find(after.begin(), after.end(), before.front()), after.end());
      when.push_back(m.now());
    }
  }
  EXPECT_EQ(refilled, (std::vector<size_t>{0, 3, 6}));
  ASSERT_EQ(when.size(), 3u);
  // One frame of 0.02 s, plus a little for rounding.
  EXPECT_NEAR(when[1] - when[0], 1.0, 0.021);
  EXPECT_NEAR(when[2] - when[1], 1.0, 0.021);
}

TEST(Roster, SortKeepsEqualScoresInOrderAndMovesOnlyOnStrictlyMore) {
  std::vector<Bots> r = {entry("a", 1),       entry("b", 3), entry("c", 1), entry("d", 3),
                         entry("p", 0, true), entry("e", 0), entry("f", 2)};
  GM::Sortirator(r);
  std::string order;
  for (const Bots& b : r) order += b.name;
  // The threes b and d come first, then f with 2, the ones a and c, and the zeros p and e, each
  // group in its original order.
  EXPECT_EQ(order, "bdfacpe");
  EXPECT_TRUE(r[5].isPlayer);  // whole entries move together

  // Against the fixed-pass exchange sort on rosters full of ties.
  engine::Random rnd(99);
  for (int round = 0; round < 200; ++round) {
    std::vector<Bots> a;
    const int n = rnd.range(0, 40);
    // Names are the original positions and the scores span a handful of values, so comparing names
    // also compares the order within ties.
    for (int i = 0; i < n; ++i) a.push_back(entry(std::to_string(i), rnd.range(0, 6)));
    std::vector<Bots> b = a;
    GM::Sortirator(a);
    fixedPassExchangeSort(b);
    for (int i = 0; i < n; ++i) ASSERT_EQ(a[i].name, b[i].name) << "round " << round;
  }
}

TEST(Roster, LeaderboardTextIsExact) {
  MatchFixture m;
  GM& gm = m.gm();
  // These entries have no bots: the text depends on names and scores alone. An empty name still
  // leaves both of its spaces, and a score below zero keeps its sign.
  gm.bts = {entry("Пельмень", 12), entry("", 0, true), entry("影子猎手", 3), entry("x y", -1)};
  gm.ShowLiderBoard();
  EXPECT_EQ(gm.liderBoardTxt->text, "1. Пельмень 12\n2.  0\n3. 影子猎手 3\n4. x y -1\n");
  gm.bts.clear();
  gm.ShowLiderBoard();
  EXPECT_EQ(gm.liderBoardTxt->text, "");
}

TEST(Roster, PresetNameIsKeptAndDrawsNoName) {
  MatchFixture m;
  GM& gm = m.gm();
  // Set before the start, so the first spawn already finds a name in each bot's slot.
  for (Bots& b : gm.bts) b.name = b.isPlayer ? "" : "Preset";
  m.start();
  EXPECT_TRUE(gm.BotsName.empty());  // the names resource was never read
  for (const Bots& b : gm.bts)
    if (!b.isPlayer) {
      EXPECT_EQ(b.bot->nik->text, "Preset");
    }
}

TEST(Roster, NamesResourceEdgeCases) {
  struct Case {
    const char* what;
    const std::string* names;
    std::string expected;
  };
  const std::string empty, blankLine = "\n", bomCrlf = "\xEF\xBB\xBFOnly\r\n",
                           illFormed = "\xFF\xC0\xAF\n";
  // A line of any length: the slot takes what fits a nickname's 16 columns.
  const std::string longLine = std::string(1'000'000, 'W') + "\n",
                    wideLine = "影子猎手影子猎手影子\n";
  // Past the text resources' size limit the file is not read at all.
  const std::string hugeFile = "Ann\n" + std::string(2'000'000, 'x') + "\n";
  // The wide line has ten characters of two columns each, and 16 columns hold eight of them. A
  // null pointer means no resource, unlike an empty one, though both end in the fallback name. The
  // huge file begins with a usable "Ann", so getting the fallback shows that not even its first
  // line was taken.
  const std::vector<Case> cases = {
      {"a million letters", &longLine, std::string(kNicknameColumns, 'W')},
      {"wide characters", &wideLine, "影子猎手影子猎手"},
      {"no line at all", &empty, GM::kFallbackBotName},
      {"no resource", nullptr, GM::kFallbackBotName},
      {"a file of two million bytes", &hugeFile, GM::kFallbackBotName},
      {"one empty line", &blankLine, ""},
      {"byte-order mark and CRLF", &bomCrlf, "Only"},
      {"ill-formed UTF-8 reads as U+FFFD", &illFormed, "\uFFFD\uFFFD\uFFFD"},
  };
  // No case offers more than one name, so all nine bots must carry the same one whatever the draw.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the fixture, so it is destroyed after it and the content folder outlives the
    // match that reads it.
    ContentWithNames content(c.names);
    MatchFixture m(content.dir());
    m.start();
    EXPECT_EQ(m.liveBots(), 9);
    for (const Bots& b : m.gm().bts)
      if (!b.isPlayer) {
        EXPECT_EQ(b.name, c.expected);
      }
  }
}

TEST(Roster, EmptyDrawnNameIsDrawnAgainAtTheNextSpawn) {
  const std::string names = "\nZed\n";
  ContentWithNames content(&names);
  MatchFixture m(content.dir(), 3);
  m.start();
  GM& gm = m.gm();
  // Respawn every slot until each holds "Zed": only empty names are drawn again.
  for (int round = 0; round < 40; ++round)
    for (size_t i = 0; i < gm.bts.size(); ++i)
      if (!gm.bts[i].isPlayer && gm.bts[i].name.empty()) gm.spawnBot(i, 100);
  // A blank slot gets up to forty further draws from two names, so with even draws the chance of
  // one staying blank is negligible.
  for (const Bots& b : gm.bts)
    if (!b.isPlayer) {
      EXPECT_EQ(b.name, "Zed");
    }
}
