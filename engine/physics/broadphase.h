// Candidate pairs for the trigger search: sort and sweep along the axis where the boxes spread
// most. Only pairs with at least one trigger are wanted, so only triggers scan: forward over the
// boxes that start inside their extent, and backward over the plain boxes that may still reach
// them (no further back than the widest plain box). Plain boxes never scan, so a crowd of
// bodies without triggers costs only the sort. Each wanted pair whose bounds overlap is
// reported once; the order depends only on the input.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

struct SweepBox {
  float min[3];
  float max[3];
  uint32_t id;
  bool trigger;
};

namespace broadphase_detail {

inline bool crosses(const SweepBox& a, const SweepBox& b) {
  for (int k = 0; k < 3; ++k)
    if (a.max[k] < b.min[k] || b.max[k] < a.min[k]) return false;
  return true;
}

inline int widestAxis(const std::vector<SweepBox>& boxes) {
  double sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
  for (const SweepBox& b : boxes)
    for (int k = 0; k < 3; ++k) {
      double c = 0.5 * (double(b.min[k]) + double(b.max[k]));
      sum[k] += c;
      sq[k] += c * c;
    }
  const double n = static_cast<double>(boxes.size());
  int best = 0;
  double bestSpread = -1;
  for (int k = 0; k < 3; ++k) {
    double spread = sq[k] / n - (sum[k] / n) * (sum[k] / n);
    if (spread > bestSpread) bestSpread = spread, best = k;
  }
  return best;
}

}  // namespace broadphase_detail

// Reorders `boxes` (whose bounds must be finite); calls f(idA, idB) for each pair with
// overlapping bounds and at least one trigger.
template <class F>
void forEachTriggerPair(std::vector<SweepBox>& boxes, F&& f) {
  using broadphase_detail::crosses;
  if (boxes.size() < 2) return;
  const int axis = broadphase_detail::widestAxis(boxes);
  std::sort(boxes.begin(), boxes.end(), [axis](const SweepBox& a, const SweepBox& b) {
    return a.min[axis] < b.min[axis] || (a.min[axis] == b.min[axis] && a.id < b.id);
  });
  float plainReach = 0;
  for (const SweepBox& b : boxes)
    if (!b.trigger) plainReach = std::max(plainReach, b.max[axis] - b.min[axis]);

  const size_t n = boxes.size();
  for (size_t i = 0; i < n; ++i) {
    const SweepBox& t = boxes[i];
    if (!t.trigger) continue;
    for (size_t j = i + 1; j < n && boxes[j].min[axis] <= t.max[axis]; ++j)
      if (crosses(t, boxes[j])) f(t.id, boxes[j].id);
    const float from = t.min[axis] - plainReach;
    for (size_t k = i; k-- > 0 && boxes[k].min[axis] >= from;) {
      const SweepBox& p = boxes[k];
      if (!p.trigger && p.max[axis] >= t.min[axis] && crosses(t, p)) f(p.id, t.id);
    }
  }
}

}  // namespace engine
