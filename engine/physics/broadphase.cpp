#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool crosses(const BroadBox& a, const BroadBox& b) {
  // Without early exits: the outcome is close to random, so branches would mostly mispredict.
  return (a.min[0] <= b.max[0]) & (b.min[0] <= a.max[0]) & (a.min[1] <= b.max[1]) &
         (b.min[1] <= a.max[1]) & (a.min[2] <= b.max[2]) & (b.min[2] <= a.max[2]);
}

// The axis along which the box centres spread least; the grid spans the other two.
int flattestAxis(const std::vector<BroadBox>& boxes) {
  double sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
  for (const BroadBox& b : boxes)
    for (int k = 0; k < 3; ++k) {
      double c = 0.5 * (double(b.min[k]) + double(b.max[k]));
      sum[k] += c;
      sq[k] += c * c;
    }
  const double n = static_cast<double>(boxes.size());
  int flattest = 1;
  double least = -1;
  for (int k : {1, 0, 2}) {  // ties keep y out of the grid
    double spread = sq[k] / n - (sum[k] / n) * (sum[k] / n);
    if (least < 0 || spread < least) least = spread, flattest = k;
  }
  return flattest;
}

inline int cellIndex(float x, float origin, float inverseCell, int count) {
  float f = (x - origin) * inverseCell;  // may be infinite for absurd bounds; clamped below
  if (!(f > 0)) return 0;
  if (f >= static_cast<float>(count)) return count - 1;
  return std::min(static_cast<int>(f), count - 1);
}

}  // namespace

inline int Broadphase::cellU(float x) const {
  return cellIndex(x, originU_, inverseCell_, countU_);
}
inline int Broadphase::cellV(float x) const {
  return cellIndex(x, originV_, inverseCell_, countV_);
}

inline Broadphase::Range Broadphase::cells(const BroadBox& b) const {
  return {cellU(b.min[u_]), cellU(b.max[u_]), cellV(b.min[v_]), cellV(b.max[v_])};
}

void Broadphase::findPairs(const std::vector<BroadBox>& boxes,
                           std::vector<std::pair<uint32_t, uint32_t>>& out) {
  out.clear();
  triggers_.clear();
  for (size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i].trigger) triggers_.push_back(static_cast<uint32_t>(i));
  if (triggers_.empty() || boxes.size() < 2) return;

  const int flat = flattestAxis(boxes);
  u_ = flat == 0 ? 1 : 0;
  v_ = flat == 2 ? 1 : 2;

  // The grid covers the triggers' bounds: a box outside them meets no trigger.
  float lowU = boxes[triggers_[0]].min[u_], highU = boxes[triggers_[0]].max[u_];
  float lowV = boxes[triggers_[0]].min[v_], highV = boxes[triggers_[0]].max[v_];
  double widthSum = 0;
  for (uint32_t t : triggers_) {
    const BroadBox& b = boxes[t];
    lowU = std::min(lowU, b.min[u_]), highU = std::max(highU, b.max[u_]);
    lowV = std::min(lowV, b.min[v_]), highV = std::max(highV, b.max[v_]);
    widthSum += std::max(double(b.max[u_]) - b.min[u_], double(b.max[v_]) - b.min[v_]);
  }
  const double spanU = double(highU) - lowU, spanV = double(highV) - lowV;
  const double maxCells = 4.0 * static_cast<double>(triggers_.size()) + 16;
  // The mean trigger width, grown until the cells are not many more than the triggers.
  double cell = widthSum / static_cast<double>(triggers_.size());
  cell = std::max(cell, std::sqrt(spanU * spanV / maxCells));
  if (!(cell > 0)) cell = std::max(spanU, spanV) / maxCells;
  if (!(cell > 0)) cell = 1;  // every trigger is one point
  auto cellsFor = [&](double c) {
    return (std::floor(spanU / c) + 1) * (std::floor(spanV / c) + 1);
  };
  while (cellsFor(cell) > maxCells) cell *= 1.5;
  originU_ = lowU;
  originV_ = lowV;
  inverseCell_ = static_cast<float>(1.0 / cell);
  countU_ = static_cast<int>(std::min(maxCells, std::floor(spanU / cell) + 1));
  countV_ = static_cast<int>(std::min(maxCells, std::floor(spanV / cell) + 1));
  const size_t cellCount = static_cast<size_t>(countU_) * static_cast<size_t>(countV_);

  // Each trigger's cells once; the triggers into their cells, in index order within each cell.
  // Entries name the trigger by its place in triggers_, whose order is the boxes' order.
  ranges_.resize(triggers_.size());
  cellStart_.assign(cellCount + 1, 0);
  for (size_t k = 0; k < triggers_.size(); ++k) {
    const Range r = ranges_[k] = cells(boxes[triggers_[k]]);
    for (int cv = r.v0; cv <= r.v1; ++cv)
      for (int cu = r.u0; cu <= r.u1; ++cu) ++cellStart_[size_t(cv) * countU_ + cu + 1];
  }
  for (size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
  entries_.resize(cellStart_[cellCount]);
  cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t k = 0; k < triggers_.size(); ++k) {
    const Range r = ranges_[k];
    for (int cv = r.v0; cv <= r.v1; ++cv)
      for (int cu = r.u0; cu <= r.u1; ++cu)
        entries_[cursor_[size_t(cv) * countU_ + cu]++] = static_cast<uint32_t>(k);
  }

  uint32_t triggerGroups = 0;
  for (uint32_t t : triggers_) triggerGroups |= boxes[t].group;
  size_t nextTrigger = 0;  // the place in triggers_ of the first trigger not yet passed
  for (size_t i = 0; i < boxes.size(); ++i) {
    const BroadBox& b = boxes[i];
    const auto self = static_cast<uint32_t>(i);
    const bool isTrigger = nextTrigger < triggers_.size() && triggers_[nextTrigger] == self;
    const size_t selfSlot = nextTrigger;
    if (isTrigger) ++nextTrigger;
    // A box no trigger's layer meets (in an arena, every trigger but those bodies meet) looks no
    // further.
    if (!(b.meets & triggerGroups)) continue;
    if (b.max[u_] < lowU || b.min[u_] > highU || b.max[v_] < lowV || b.min[v_] > highV) continue;
    const Range r = isTrigger ? ranges_[selfSlot] : cells(b);
    for (int cv = r.v0; cv <= r.v1; ++cv)
      for (int cu = r.u0; cu <= r.u1; ++cu) {
        const size_t c = size_t(cv) * countU_ + cu;
        for (uint32_t e = cellStart_[c]; e < cellStart_[c + 1]; ++e) {
          const uint32_t k = entries_[e];
          const uint32_t t = triggers_[k];
          // Two triggers find each other twice: keep the look from the later one.
          if (t == self || (isTrigger && t > self)) continue;
          const BroadBox& o = boxes[t];
          if (!(b.meets & o.group) || !crosses(b, o)) continue;
          // A pair sharing several cells counts in the cell of its overlap's lower corner (the
          // cell of the larger of the two lower bounds, cells growing with the coordinate).
          if (std::max(r.u0, ranges_[k].u0) != cu || std::max(r.v0, ranges_[k].v0) != cv) continue;
          out.emplace_back(std::min(self, t), std::max(self, t));
        }
      }
  }
}

}  // namespace engine
