// Candidate pairs for the trigger search: sort and sweep, along the axis on which the boxes'
// centres spread most (x or z in an arena), every step. Only pairs with at least one trigger
// whose layers meet are wanted, so only triggers and the boxes that can meet one take part.
//
// A single sweep compares each box with every box whose extent along the axis overlaps its own,
// however far apart they are across it: in a square arena that grows with the square of the
// crowd. So a crowd is cut across the other horizontal axis into strips about as wide as a
// trigger (and holding at least a few boxes each). Each trigger joins every strip it reaches,
// where the triggers are sorted and swept; each other box looks into the strips it reaches, by
// a binary search for the first trigger that reaches it along the axis. A pair is reported only
// in the later of the two boxes' first strips, so once. A small crowd is swept whole, its
// triggers and other boxes sorted apart. Either way two boxes that meet no trigger are never
// compared. Cost: a sort of the triggers (of all boxes in a small crowd), a search per box and
// the pairs that overlap along the axis within a strip.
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

  // Fewest boxes per strip on average: a crowd of fewer than twice this is swept whole.
  static constexpr uint32_t kBoxesPerStrip = 64;

 private:
  // A box as the sweep reads it: its extent along the sweep's axis and across it, its layers,
  // and the first strip it reaches.
  struct Span {
    float from, to;
    float low, high;
    uint32_t group, meets;
    uint32_t box;
    uint32_t strip : 31;
    uint32_t trigger : 1;
  };
  // The sweep's order: by where a span begins along the axis, ties by box.
  static bool beginsFirst(const Span& a, const Span& b) {
    return a.from < b.from || (a.from == b.from && a.box < b.box);
  }
  // Sorts a whole crowd's triggers [triggers, others) and other boxes [others, end) apart and
  // reports their pairs (trigger with trigger only when `triggersMeet`).
  void sweepWhole(Span* triggers, Span* others, Span* end, bool triggersMeet,
                  const std::vector<BroadBox>& boxes,
                  std::vector<std::pair<uint32_t, uint32_t>>& out);

  std::vector<Span> spans_;
  std::vector<Span> strips_;      // the triggers, strip after strip
  std::vector<float> reach_;      // for each of strips_, the farthest end in its strip so far
  std::vector<uint32_t> starts_;  // strip s is strips_[starts_[s] .. starts_[s + 1])
  std::vector<uint32_t> cursor_;
};

}  // namespace engine
