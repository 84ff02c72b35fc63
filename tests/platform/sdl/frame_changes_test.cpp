// Matching one frame's commands to the last one's, and gathering what changed into tiles.
#include "platform/sdl/frame_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Keys = std::vector<uint64_t>;

// The longest common subsequence's length: what an in-order match at its best pairs.
int common(const Keys& a, const Keys& b) {
  // l[i][j] is the best length for the first i keys of a and the first j of b. The extra row and
  // column stay zero for an empty prefix, so an empty list gives 0.
  std::vector<std::vector<int>> l(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j)
      l[i][j] = a[i - 1] == b[j - 1] ? l[i - 1][j - 1] + 1 : std::max(l[i - 1][j], l[i][j - 1]);
  return l[a.size()][b.size()];
}

TEST(FrameChangesTest, CommandsMatchInOrderAsManyAsCan) {
  struct Case {
    const char* what;
    Keys before, now;
  };
  const Case cases[] = {
      {"the same", {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"one added in the middle", {1, 2, 3, 4}, {1, 2, 9, 3, 4}},
      {"one dropped at the start", {1, 2, 3, 4}, {2, 3, 4}},
      {"one changed at the end", {1, 2, 3, 4}, {1, 2, 3, 5}},
      {"two swapped", {1, 2, 3, 4}, {1, 3, 2, 4}},
      {"repeated keys", {7, 7, 1, 7, 2}, {7, 1, 7, 7, 2, 7}},
      {"all new", {1, 2, 3}, {4, 5, 6, 7}},
      {"from nothing", {}, {1, 2}},
      {"to nothing", {1, 2}, {}},
  };
  for (const Case& c : cases) {
    // The costliest case drops three keys and adds four, 7 edits, so a limit of 64 never cuts a
    // match short here.
    auto match = platform::matchInOrder(c.before, c.now, 64);
    ASSERT_TRUE(match) << c.what;
    ASSERT_EQ(match->size(), c.now.size()) << c.what;
    // Starting at -1 lets index 0 pass as the first partner; the strict rise after it also keeps
    // an old command from being paired twice.
    int pairs = 0, last = -1;
    for (size_t i = 0; i < c.now.size(); ++i) {
      const int was = (*match)[i];
      // A negative entry is a command with no partner in the earlier list.
      if (was < 0) continue;
      ++pairs;
      EXPECT_EQ(c.before[static_cast<size_t>(was)], c.now[i]) << c.what << ": a pair of keys";
      EXPECT_GT(was, last) << c.what << ": pairs in the order of both lists";
      last = was;
    }
    // Only the number of pairs is compared, since equally good matches can differ: the swapped
    // case keeps 3 pairs with either 2 or 3 left out.
    EXPECT_EQ(pairs, common(c.before, c.now)) << c.what;
  }
}

TEST(FrameChangesTest, TooManyEditsGiveUp) {
  const Keys before{1, 2, 3, 4, 5, 6}, now{7, 8, 9, 10, 11, 12};
  // With no key shared, six drops and six additions make 12 edits: 11 is one too few, and the
  // limit itself is still allowed.
  EXPECT_FALSE(platform::matchInOrder(before, now, 11));
  EXPECT_TRUE(platform::matchInOrder(before, now, 12));
  // The common ends cost nothing, whatever lies between.
  EXPECT_TRUE(platform::matchInOrder(Keys{1, 2, 3, 9}, Keys{1, 2, 3, 8}, 2));
  // A changed key counts as two edits, 9 dropped and 8 added.
  EXPECT_FALSE(platform::matchInOrder(Keys{1, 2, 3, 9}, Keys{1, 2, 3, 8}, 1));
}

TEST(FrameChangesTest, ChangedTilesAreCoveredOnceAndCutToTheScreen) {
  constexpr int kW = 100, kH = 70, kTile = platform::ChangedTiles::kTile;
  platform::ChangedTiles tiles;
  tiles.reset(kW, kH);
  tiles.add({5, 5, 2, 2});               // one tile
  tiles.add({40, 10, 30, 40});           // two columns down two rows
  tiles.add({90, 60, 500, 500});         // over the corner: cut
  tiles.add({-1000000, 0, 10, 10});      // wholly off the screen
  tiles.add({2147483000, 0, 2000, 10});  // its far edge past an int
  tiles.add({0, 0, 0, 50});              // empty
  // Counting per pixel leaves rects() free to join tiles in any way, yet shows gaps and overlaps.
  std::vector<int> count(kW * kH, 0);
  for (const SDL_Rect& r : tiles.rects()) {
    // These must stop the test on failure, as the loop below indexes count with the rectangle's
    // pixels.
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_LE(r.x + r.w, kW);
    ASSERT_LE(r.y + r.h, kH);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ++count[y * kW + x];
  }
  int64_t covered = 0;
  // Worked by hand for 32-pixel tiles: x 40 to 69 is columns 1 and 2, y 10 to 49 rows 0 and 1.
  // Tile (2, 1) is touched by two rectangles but must be covered once. Another tile size needs a
  // new table.
  auto marked = [&](int x, int y) {
    const int c = x / kTile, r = y / kTile;
    return (c == 0 && r == 0) || ((c == 1 || c == 2) && (r == 0 || r == 1)) ||
           ((c == 2 || c == 3) && (r == 1 || r == 2));
  };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      EXPECT_EQ(count[y * kW + x], marked(x, y) ? 1 : 0) << x << "," << y;
      covered += count[y * kW + x];
    }
  // The area counts only on-screen pixels: column 3 is 4 wide and row 2 is 6 high, for 5464 in
  // all.
  EXPECT_EQ(tiles.area(), covered);
  tiles.reset(kW, kH);
  EXPECT_EQ(tiles.area(), 0);
  EXPECT_TRUE(tiles.rects().empty());
}

}  // namespace
