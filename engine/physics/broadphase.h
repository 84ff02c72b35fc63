// Candidate pairs for the trigger search: sort and sweep, along the axis on which the boxes'
// centres spread most (x or z in an arena), every step. Only pairs with at least one trigger
// whose layers meet are wanted, so only triggers and the boxes that can meet one take part, and
// each is compared with those that begin before it ends along the axis. Cost: a sort of those
// boxes plus the pairs that overlap along the axis, whatever the crowd of boxes that meet no
// trigger.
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
  // A box as the sweep reads it: its extent along the sweep's axis and across it, its layers.
  struct Span {
    float from, to;
    float low, high;
    uint32_t group, meets;
    uint32_t box;
    bool trigger;
  };
  std::vector<Span> sweep_;
};

}  // namespace engine
