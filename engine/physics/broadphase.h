// Candidate pairs for the trigger search, from a uniform grid rebuilt every step. Only pairs with
// at least one trigger are wanted, so only triggers go into the grid; every box that can meet a
// trigger's layer then looks in the cells it covers. The grid spans the two axes along which the
// boxes spread most (x and z in an arena), its cell is the mean trigger width, grown when needed
// so that there are never many more cells than triggers. Cost: linear in the boxes plus the
// candidates, whatever the crowd of plain bodies; one huge trigger costs one entry per cell.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct BroadBox {
  float min[3];
  float max[3];
  bool trigger;
  // Layers as bits: two boxes can pair only when each one's `meets` holds the other's `group`
  // (all bits everywhere: every box meets every box).
  uint32_t group = ~0u;
  uint32_t meets = ~0u;
};

class Broadphase {
 public:
  // Each pair (i, j) of indices into `boxes` whose bounds overlap (touching counts), of which
  // one at least is a trigger and whose layers meet (the meets masks being symmetric), once,
  // with i < j. Bounds must be finite. The order depends only on the input.
  void findPairs(const std::vector<BroadBox>& boxes,
                 std::vector<std::pair<uint32_t, uint32_t>>& out);

 private:
  struct Range {
    int u0, u1, v0, v1;
  };
  int cellU(float x) const;
  int cellV(float x) const;
  Range cells(const BroadBox& b) const;

  int u_ = 0, v_ = 2;  // the grid's axes
  float originU_ = 0, originV_ = 0, inverseCell_ = 1;
  int countU_ = 1, countV_ = 1;
  std::vector<uint32_t> triggers_;
  std::vector<Range> ranges_;  // the cells of each trigger, by its place in triggers_
  std::vector<uint32_t>
      cellStart_;  // CSR: the triggers of cell c are entries_[start[c]..start[c+1])
  std::vector<uint32_t> entries_;
  std::vector<uint32_t> cursor_;
};

}  // namespace engine
