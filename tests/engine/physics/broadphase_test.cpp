// The pair search on its own: the exact pairs of an all-pairs search, each once, over a small
// crowd swept whole and crowds big enough to be cut into strips, with boxes that touch on the
// strips' edges, boxes that reach across many strips, and bounds far outside the crowd.
#include "engine/physics/broadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

using namespace engine;

namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

bool crosses(const BroadBox& a, const BroadBox& b) {
  for (int k = 0; k < 3; ++k)
    if (a.min[k] > b.max[k] || b.min[k] > a.max[k]) return false;
  return true;
}

Pairs allPairs(const std::vector<BroadBox>& boxes) {
  Pairs out;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    for (uint32_t j = i + 1; j < boxes.size(); ++j) {
      const BroadBox& a = boxes[i];
      const BroadBox& b = boxes[j];
      if ((a.trigger || b.trigger) && (a.meets & b.group) && crosses(a, b)) out.emplace_back(i, j);
    }
  return out;
}

BroadBox box(float x, float z, float w, float d, bool trigger, float y = 0, float h = 1) {
  return {{x, y, z}, {x + w, y + h, z + d}, trigger};
}

TEST(Broadphase, FindsEachPairOfAnAllPairsSearchOnce) {
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  // Bodies on layer 0 meet layers 1 and 2; triggers on layers 1 (wide) and 2 (small) meet bodies
  // only. With `bridge`, one wide trigger on layer 3 that meets layer 1 and bodies.
  const auto bodiesAndTriggers = [&](std::vector<BroadBox>& boxes, int n, float half, bool bridge) {
    for (int i = 0; i < n; ++i) {
      const int layer = i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 0;
      const float w = layer == 1 ? 12 : layer == 2 ? 0.5f : 3;
      BroadBox b = box(uniform(-half, half), uniform(-half, half), w, w, layer != 0);
      b.group = 1u << layer;
      b.meets = layer == 0 ? 0b0110u : 0b0001u;
      boxes.push_back(b);
    }
    if (!bridge) return;
    BroadBox b = box(-half / 2, -half / 2, half, half, true);
    b.group = 0b1000u;
    b.meets = 0b0011u;
    boxes.push_back(b);
    for (BroadBox& other : boxes)
      if (other.group & 0b0011u) other.meets |= 0b1000u;
  };
  struct Layout {
    const char* name;
    std::function<void(std::vector<BroadBox>&)> fill;
  } layouts[] = {
      {"square arena",  // many strips, each box in one or two
       [&](std::vector<BroadBox>& boxes) {
         for (int i = 0; i < 3000; ++i) {
           const bool trigger = i % 10 == 0;
           const float w = trigger ? 6 : uniform(1, 3);
           boxes.push_back(box(uniform(-250, 250), uniform(-250, 250), w, w, trigger));
         }
       }},
      {"small crowd",  // swept whole, on a lattice so that many boxes begin together
       [&](std::vector<BroadBox>& boxes) {
         for (int i = 0; i < 100; ++i) {
           const bool trigger = i % 4 == 0;
           const float w = trigger ? 3 : float(1 + rng() % 2);
           boxes.push_back(box(float(rng() % 20), float(rng() % 20), w, w, trigger));
         }
       }},
      {"touching lattice",  // unit boxes whose edges meet on whole numbers, strips' edges too
       [&](std::vector<BroadBox>& boxes) {
         for (int x = 0; x < 40; ++x)
           for (int z = 0; z < 40; ++z)
             boxes.push_back(box(float(x), float(z), 1, 1, (x * 7 + z) % 5 == 0));
         for (int i = 0; i < 100; ++i)  // points on corners
           boxes.push_back(box(float(rng() % 41), float(rng() % 41), 0, 0, true, 1, 0));
       }},
      {"long walls and a giant",  // boxes reaching across every strip
       [&](std::vector<BroadBox>& boxes) {
         for (int i = 0; i < 1500; ++i)
           boxes.push_back(box(uniform(-300, 300), uniform(-300, 300), 2, 2, i % 8 == 0));
         boxes.push_back(box(-5, -300, 10, 600, false));  // a wall across the strips
         boxes.push_back(box(-300, -5, 600, 10, true));   // and one along them
         boxes.push_back(box(-1000, -1000, 2000, 2000, true, -1000, 2000));
       }},
      {"far outliers",  // bounds that would overflow a strip's number
       [&](std::vector<BroadBox>& boxes) {
         for (int i = 0; i < 1500; ++i)
           boxes.push_back(box(uniform(-200, 200), uniform(-200, 200), 4, 4, i % 6 == 0));
         boxes.push_back({{-3e38f, 0, -3e38f}, {-2e38f, 1, -2e38f}, true});
         boxes.push_back({{2e38f, 0, 2e38f}, {3e38f, 1, 3e38f}, false});
         boxes.push_back({{-3e38f, 0, -1}, {3e38f, 1, 1}, true});
       }},
      {"layers",  // layers that meet in some pairings only
       [&](std::vector<BroadBox>& boxes) {
         for (int i = 0; i < 2000; ++i) {
           BroadBox b = box(uniform(-150, 150), uniform(-150, 150), 3, 3, i % 7 == 0);
           const int layer = static_cast<int>(rng() % 3);
           b.group = 1u << layer;
           b.meets = layer == 0 ? 0b010u : layer == 1 ? 0b011u : 0b100u;
           boxes.push_back(b);
         }
       }},
      // Bodies and triggers of two layers that meet bodies only (detection volumes, projectiles),
      // so no trigger pairs with a trigger; one trigger of a third layer that meets triggers of
      // the first still finds them. Swept whole, then cut into strips.
      {"triggers that meet bodies only, swept whole",
       [&](std::vector<BroadBox>& boxes) { bodiesAndTriggers(boxes, 100, 20, false); }},
      {"triggers that meet bodies only, in strips",
       [&](std::vector<BroadBox>& boxes) { bodiesAndTriggers(boxes, 2000, 150, false); }},
      {"one trigger that meets triggers, swept whole",
       [&](std::vector<BroadBox>& boxes) { bodiesAndTriggers(boxes, 100, 20, true); }},
      {"one trigger that meets triggers, in strips",
       [&](std::vector<BroadBox>& boxes) { bodiesAndTriggers(boxes, 2000, 150, true); }},
  };
  Broadphase broadphase;  // one for all, as a world keeps it between steps
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    std::vector<BroadBox> boxes;
    layout.fill(boxes);
    std::shuffle(boxes.begin(), boxes.end(), rng);
    Pairs found;
    broadphase.findPairs(boxes, found);
    const size_t reported = found.size();
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    EXPECT_EQ(found.size(), reported) << "a pair reported twice";
    const Pairs expected = allPairs(boxes);
    EXPECT_GT(expected.size(), 50u);
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
