#include "engine/physics/broadphase.h"

#include <algorithm>

namespace engine {
namespace {

bool crosses(const BroadBox& a, const BroadBox& b) {
  // Without early exits: the outcome is close to random, so branches would mostly mispredict.
  return (a.min[0] <= b.max[0]) & (b.min[0] <= a.max[0]) & (a.min[1] <= b.max[1]) &
         (b.min[1] <= a.max[1]) & (a.min[2] <= b.max[2]) & (b.min[2] <= a.max[2]);
}

}  // namespace

void Broadphase::findPairs(const std::vector<BroadBox>& boxes,
                           std::vector<std::pair<uint32_t, uint32_t>>& out) {
  out.clear();
  uint32_t triggerGroups = 0;
  for (const BroadBox& b : boxes)
    if (b.trigger) triggerGroups |= b.group;
  if (!triggerGroups) return;

  // The boxes that take part: triggers, and boxes that can meet one. The sweep runs along the
  // axis on which their centres spread most.
  float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  bool any = false;
  for (const BroadBox& b : boxes) {
    if (!b.trigger && !(b.meets & triggerGroups)) continue;
    for (int k = 0; k < 3; ++k) {
      const float c = b.min[k] * 0.5f + b.max[k] * 0.5f;
      low[k] = any ? std::min(low[k], c) : c;
      high[k] = any ? std::max(high[k], c) : c;
    }
    any = true;
  }
  int axis = 0;
  for (int k : {2, 1})
    if (high[k] - low[k] > high[axis] - low[axis]) axis = k;

  // The sweep's other horizontal axis, tested first (in an arena most pairs that share the sweep
  // axis are apart on the other one); the third is left to the full test.
  const int across = axis == 1 ? 0 : 2 - axis;
  sweep_.clear();
  for (size_t i = 0; i < boxes.size(); ++i) {
    const BroadBox& b = boxes[i];
    if (b.trigger || (b.meets & triggerGroups))
      sweep_.push_back({b.min[axis], b.max[axis], b.min[across], b.max[across], b.group, b.meets,
                        static_cast<uint32_t>(i), b.trigger});
  }
  std::sort(sweep_.begin(), sweep_.end(), [](const Span& a, const Span& b) {
    return a.from < b.from || (a.from == b.from && a.box < b.box);
  });

  // Each box against those that begin, along the axis, before it ends.
  for (size_t i = 0; i < sweep_.size(); ++i) {
    const Span& a = sweep_[i];
    for (size_t j = i + 1; j < sweep_.size() && sweep_[j].from <= a.to; ++j) {
      const Span& b = sweep_[j];
      if ((a.low > b.high) | (b.low > a.high)) continue;
      if (!(a.trigger | b.trigger) || !(a.meets & b.group)) continue;
      if (!crosses(boxes[a.box], boxes[b.box])) continue;
      out.emplace_back(std::min(a.box, b.box), std::max(a.box, b.box));
    }
  }
}

}  // namespace engine
