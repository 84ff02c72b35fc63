// An open rectangular floor's mesh is worked out without Recast's rasterising: it must be the
// mesh Recast makes, byte for byte, or the bots would walk other paths. Recast itself is the
// reference for every case, including those where it leaves no floor at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/open_floor.h"

using namespace engine;

namespace {

std::vector<Vec2> box(float x0, float z0, float x1, float z1) {
  return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}

TEST(OpenFloor, OnlyAnOutlineThatIsExactlyItsBoxIsOne) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    bool open;
  } cases[] = {
      {"a box", box(-250, -250, 250, 250), true},
      {"the other winding from another corner", {{10, 20}, {0, 20}, {0, 0}, {10, 0}}, true},
      {"points along its sides", {{0, 0}, {5, 0}, {10, 0}, {10, 7}, {10, 20}, {0, 20}}, true},
      {"repeated points, closed", {{0, 0}, {0, 0}, {10, 0}, {10, 20}, {0, 20}, {0, 0}}, true},
      {"a spike back along a side",
       {{0, 0}, {10, 0}, {10, 20}, {10, 10}, {10, 20}, {0, 20}},
       false},
      {"an L", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, false},
      {"a turned box", {{0, 0}, {10, 1}, {9, 11}, {-1, 10}}, false},
      {"a crossed box", {{0, 0}, {10, 0}, {0, 10}, {10, 10}}, false},
      {"a triangle", {{0, 0}, {10, 0}, {0, 10}}, false},
      {"a line", {{0, 0}, {10, 0}, {20, 0}, {5, 0}}, false},
      {"no outline", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isOpenRectangle(c.outline), c.open);
  }
}

TEST(OpenFloor, TheMeshIsRecastsByteForByte) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    float cellSize;
    NavBakeSettings bake;
    bool floor;  // whether Recast leaves any
  } cases[] = {
      {"the game's arena", box(-250, -250, 250, 250), 1.5f, {}, true},
      {"off the cell grid", box(0.3f, 0.1f, 10.7f, 20.2f), 0.7f, {}, true},
      {"the other winding", {{10, 20}, {0, 20}, {0, 0}, {10, 0}}, 1, {}, true},
      {"points along its sides",
       {{0, 0}, {5, 0}, {10, 0}, {10, 7}, {10, 20}, {0, 20}},
       1,
       {},
       true},
      {"no radius", box(0, 0, 30, 12), 1, {0, 2, 0.4f, 0.2f}, true},
      {"a wide walker", box(-40, -40, 40, 40), 0.25f, {3.3f, 2, 0.4f, 0.2f}, true},
      {"a coarse height grid", box(0, 0, 50, 50), 2, {0.5f, 4, 1, 0.9f}, true},
      {"a fine height grid", box(0, 0, 50, 50), 2, {0.5f, 1, 0.1f, 0.013f}, true},
      // Recast counts the eroded distance in a byte: 134 cells erode as 6.
      {"a radius past a byte of erosion", box(-30, -30, 30, 30), 0.15f, {20, 2, 0.4f, 0.2f}, true},
      {"8 by 8 cells left: the smallest region kept", box(0, 0, 10, 10), 1, {}, true},
      {"7 by 8 cells left: too small a region", box(0, 0, 9.4f, 10), 1, {}, false},
      {"two cells wide", box(0, 0, 4, 34), 1, {}, true},
      {"one cell wide: no corner beside the diagonal", box(0, 0, 3, 66), 1, {}, false},
      {"all taken by the radius", box(0, 0, 4, 40), 1, {2, 2, 0.4f, 0.2f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArenaSettings arena;
    arena.outline = c.outline;
    arena.cellSize = c.cellSize;
    std::optional<NavMeshData> fast = buildNavMeshData(arena, c.bake);
    std::optional<NavMeshData> recast = buildNavMeshData(arena, c.bake, MeshBuild::WithRecast);
    ASSERT_EQ(recast.has_value(), c.floor);
    ASSERT_EQ(fast.has_value(), c.floor);
    if (!c.floor) continue;
    EXPECT_EQ(fast->bytes, recast->bytes);
    EXPECT_EQ(fast->polygons, 1);
    EXPECT_EQ(fast->vertices, recast->vertices);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(fast->bmin[i], recast->bmin[i]);
      EXPECT_EQ(fast->bmax[i], recast->bmax[i]);
    }
  }
}

}  // namespace
