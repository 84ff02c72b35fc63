#include "engine/physics/broadphase.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

bool crosses(const BroadBox& a, const BroadBox& b) {
  // Without early exits: the outcome is close to random, so branches would mostly mispredict.
  return (a.min[0] <= b.max[0]) & (b.min[0] <= a.max[0]) & (a.min[1] <= b.max[1]) &
         (b.min[1] <= a.max[1]) & (a.min[2] <= b.max[2]) & (b.min[2] <= a.max[2]);
}

// The strip holding `x`, clamped to the strips (absurd bounds make `f` infinite). Monotonic in
// `x`, which is what makes each pair's strip one that both of its boxes reach.
uint32_t stripOf(float x, float origin, float inverseWidth, uint32_t count) {
  const float f = (x - origin) * inverseWidth;
  if (!(f > 0)) return 0;
  if (f >= static_cast<float>(count)) return count - 1;
  return std::min(static_cast<uint32_t>(f), count - 1);
}

// The first of the `n` sorted values at `values` that is not below `x` (`values + n` if none),
// without branches on the values: the boxes' places in the list are close to random.
const float* firstNotBelow(const float* values, size_t n, float x) {
  if (n == 0) return values;
  while (n > 1) {
    const size_t half = n / 2;
    values = values[half] < x ? values + half : values;
    n -= half;
  }
  return values + (*values < x);
}

}  // namespace

void Broadphase::findPairs(const std::vector<BroadBox>& boxes,
                           std::vector<std::pair<uint32_t, uint32_t>>& out) {
  out.clear();
  uint32_t triggerGroups = 0, triggerMeets = 0;
  for (const BroadBox& b : boxes)
    if (b.trigger) triggerGroups |= b.group, triggerMeets |= b.meets;
  if (!triggerGroups) return;
  // Whether any two triggers' layers can meet: when none can (detection volumes, projectiles and
  // pickups each meeting only bodies), the triggers are never tested against each other.
  const bool triggersMeet = (triggerMeets & triggerGroups) != 0;

  // The boxes that take part: triggers (there is one at least), and boxes that can meet one. The
  // sweep runs along the axis on which their centres spread most.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float low[3] = {kInf, kInf, kInf}, high[3] = {-kInf, -kInf, -kInf};
  for (const BroadBox& b : boxes) {
    if (!b.trigger && !(b.meets & triggerGroups)) continue;
    for (int k = 0; k < 3; ++k) {
      const float c = b.min[k] * 0.5f + b.max[k] * 0.5f;
      low[k] = std::min(low[k], c);
      high[k] = std::max(high[k], c);
    }
  }
  int axis = 0;
  for (int k : {2, 1})
    if (high[k] - low[k] > high[axis] - low[axis]) axis = k;

  // The sweep's other horizontal axis, tested first (in an arena most pairs that share the sweep
  // axis are apart on the other one) and cut into strips; the third is left to the full test.
  const int across = axis == 1 ? 0 : 2 - axis;
  spans_.clear();
  uint32_t triggers = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const BroadBox& b = boxes[i];
    if (!b.trigger && !(b.meets & triggerGroups)) continue;
    triggers += b.trigger;
    spans_.push_back({b.min[axis], b.max[axis], b.min[across], b.max[across], b.group, b.meets,
                      static_cast<uint32_t>(i), 0, b.trigger});
  }

  // Strips about as wide as the mean trigger, over the spread of the centres, never fewer boxes
  // to a strip than the floor.
  const auto count = static_cast<uint32_t>(spans_.size());
  uint32_t strips = count / kBoxesPerStrip;
  const double spread = double(high[across]) - low[across];
  if (strips >= 2 && spread > 0) {
    double widths = 0;
    for (const Span& s : spans_)
      if (s.trigger) widths += double(s.high) - s.low;
    const double width = widths / triggers;
    if (width > 0 && spread / width + 1 < strips)
      strips = static_cast<uint32_t>(spread / width + 1);
  }
  if (strips < 2 || !(spread > 0)) {
    Span* triggersEnd = std::partition(spans_.data(), spans_.data() + count,
                                       [](const Span& s) { return s.trigger; });
    sweepWhole(spans_.data(), triggersEnd, spans_.data() + count, triggersMeet, boxes, out);
    return;
  }
  const float lowest = low[across];
  const auto inverseWidth = static_cast<float>(strips / spread);

  // Each trigger into every strip it reaches, in index order within a strip.
  starts_.assign(strips + 1, 0);
  for (Span& s : spans_) {
    s.strip = stripOf(s.low, lowest, inverseWidth, strips);
    if (!s.trigger) continue;
    const uint32_t last = stripOf(s.high, lowest, inverseWidth, strips);
    for (uint32_t k = s.strip; k <= last; ++k) ++starts_[k + 1];
  }
  for (uint32_t k = 0; k < strips; ++k) starts_[k + 1] += starts_[k];
  strips_.resize(starts_[strips]);
  reach_.resize(starts_[strips]);
  cursor_.assign(starts_.begin(), starts_.end() - 1);
  for (const Span& s : spans_) {
    if (!s.trigger) continue;
    const uint32_t last = stripOf(s.high, lowest, inverseWidth, strips);
    for (uint32_t k = s.strip; k <= last; ++k) strips_[cursor_[k]++] = s;
  }

  // A pair whose boxes share several strips is the business of the later of their first strips.
  const auto test = [&](const Span& a, const Span& b, uint32_t strip) {
    if ((a.low > b.high) | (b.low > a.high)) return;
    if (!(a.meets & b.group) || std::max(a.strip, b.strip) != strip) return;
    if (!crosses(boxes[a.box], boxes[b.box])) return;
    out.emplace_back(std::min(a.box, b.box), std::max(a.box, b.box));
  };

  // Each strip's triggers by where they begin along the axis, each against those that begin
  // within it; `reach_` holds how far along the axis the triggers up to each one reach.
  for (uint32_t k = 0; k < strips; ++k) {
    Span* begin = strips_.data() + starts_[k];
    Span* end = strips_.data() + starts_[k + 1];
    std::sort(begin, end, beginsFirst);
    float reach = begin != end ? begin->to : 0;
    for (const Span* a = begin; a != end; ++a) {
      reach = std::max(reach, a->to);
      reach_[static_cast<size_t>(a - strips_.data())] = reach;
      if (!triggersMeet) continue;
      for (const Span* b = a + 1; b != end && b->from <= a->to; ++b) test(*a, *b, k);
    }
  }

  // Each other box looks in the strips it reaches, from the first trigger that reaches it along
  // the axis to the last that begins before it ends: two boxes that meet no trigger are never
  // compared, and the boxes need no sort.
  for (const Span& b : spans_) {
    if (b.trigger) continue;
    const uint32_t last = stripOf(b.high, lowest, inverseWidth, strips);
    for (uint32_t k = b.strip; k <= last; ++k) {
      const auto from =
          firstNotBelow(reach_.data() + starts_[k], starts_[k + 1] - starts_[k], b.from) -
          reach_.data();
      const Span* end = strips_.data() + starts_[k + 1];
      for (const Span* t = strips_.data() + from; t != end && t->from <= b.to; ++t)
        if (t->to >= b.from) test(b, *t, k);
    }
  }
}

void Broadphase::sweepWhole(Span* triggers, Span* others, Span* end, bool triggersMeet,
                            const std::vector<BroadBox>& boxes,
                            std::vector<std::pair<uint32_t, uint32_t>>& out) {
  std::sort(triggers, others, beginsFirst);
  std::sort(others, end, beginsFirst);
  const auto test = [&](const Span& a, const Span& b) {
    if ((a.low > b.high) | (b.low > a.high)) return;
    if (!(a.meets & b.group)) return;
    if (!crosses(boxes[a.box], boxes[b.box])) return;
    out.emplace_back(std::min(a.box, b.box), std::max(a.box, b.box));
  };
  // Two boxes overlap along the axis when one begins within the other. Each trigger against the
  // triggers that begin within it...
  if (triggersMeet)
    for (const Span* a = triggers; a != others; ++a)
      for (const Span* b = a + 1; b != others && b->from <= a->to; ++b) test(*a, *b);
  // ...and the other boxes that begin within it, no earlier than it does...
  const Span* first = others;
  for (const Span* t = triggers; t != others; ++t) {
    while (first != end && first->from < t->from) ++first;
    for (const Span* b = first; b != end && b->from <= t->to; ++b) test(*t, *b);
  }
  // ...and each other box against the triggers that begin within it, later than it does. Two
  // boxes that meet no trigger are never compared.
  first = triggers;
  for (const Span* b = others; b != end; ++b) {
    while (first != others && first->from <= b->from) ++first;
    for (const Span* t = first; t != others && t->from <= b->to; ++t) test(*b, *t);
  }
}

}  // namespace engine
