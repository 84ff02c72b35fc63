/*
 * Turns draw commands into 64-bit keys, aligns the key lists of two frames, and collects
 * rectangles on a tile grid. Equal keys stand for equal commands, so the matching compares numbers
 * only and never sees the commands. The grid is independent of both: reset sizes it, add marks
 * tiles, and rects merges the marks into rectangles.
 */
#include "platform/sdl/frame_changes.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string_view>

namespace platform {

namespace {

// A 64-bit mix (the finaliser of MurmurHash3): each input bit reaches every output bit.
uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// A running hash in which order counts. The constant added after each mix moves the state off
// zero, which mix maps to itself.
struct Hasher {
  uint64_t h = 0x9e3779b97f4a7c15ull;
  void add(uint64_t v) { h = mix(h ^ v) + 0x9e3779b97f4a7c15ull; }
  // Hashes the bits, so 0.0 and -0.0 give different keys although they compare equal.
  void add(float v) { add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  void add(engine::Vec2 v) {
    add(v.x);
    add(v.y);
  }
  void add(const std::string& s) {
    add(static_cast<uint64_t>(s.size()));
    // std::hash promises equal results only within one run of the program, so keys must not be
    // stored beyond it.
    add(static_cast<uint64_t>(std::hash<std::string_view>{}(s)));
  }
};

}  // namespace

namespace {

// Every field but those that place the command on the screen.
Hasher look(const engine::DrawCommand& c) {
  Hasher k;
  k.add(static_cast<uint64_t>(c.kind));
  k.add(c.color.r);
  k.add(c.color.g);
  k.add(c.color.b);
  k.add(c.color.a);
  k.add(c.size);
  k.add(c.angle);
  k.add(static_cast<uint64_t>(c.mirrored));
  k.add(c.image);
  k.add(c.fill);
  k.add(c.tile);
  // Only whether there is a tile origin counts as look; where it lies is added in commandKeys.
  k.add(static_cast<uint64_t>(c.tileOrigin.has_value()));
  k.add(c.radius);
  k.add(c.rim);
  k.add(c.width);
  k.add(c.text);
  k.add(static_cast<uint64_t>(c.fontSize));
  k.add(static_cast<uint64_t>(c.align));
  k.add(static_cast<uint64_t>(c.valign));
  k.add(c.box.width);
  k.add(c.box.height);
  k.add(static_cast<uint64_t>(c.outline));
  k.add(static_cast<uint64_t>(c.singleLine) << 1 | static_cast<uint64_t>(c.caret));
  return k;
}

}  // namespace

CommandKeys commandKeys(const engine::DrawCommand& c) {
  Hasher k = look(c);
  // Taken before any position is added. The paint key continues from the same state, so a new
  // field belongs in look or below this line, depending on whether it places the command.
  const uint64_t shape = k.h;
  k.add(c.centre);
  if (c.tileOrigin) k.add(*c.tileOrigin);
  k.add(c.from);
  k.add(c.to);
  k.add(c.box.x);
  k.add(c.box.y);
  return {k.h, shape};
}

uint64_t paintKey(const engine::DrawCommand& c) { return commandKeys(c).paint; }

uint64_t addToKey(uint64_t key, uint64_t value) {
  // Resumes hashing with key as the state, so adding the same values in another order gives
  // another key.
  Hasher k{key};
  k.add(value);
  return k.h;
}

uint64_t screenKey(int width, int height, int outputWidth, int outputHeight, SDL_Color background,
                   bool cleared) {
  Hasher k;
  // The cast to 32 bits keeps a negative height from spreading its sign over the width's half.
  k.add(static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32 | static_cast<uint32_t>(height));
  k.add(static_cast<uint64_t>(static_cast<uint32_t>(outputWidth)) << 32 |
        static_cast<uint32_t>(outputHeight));
  k.add(static_cast<uint64_t>(background.r) << 24 | static_cast<uint64_t>(background.g) << 16 |
        static_cast<uint64_t>(background.b) << 8 | static_cast<uint64_t>(cleared));
  return k.h;
}

std::optional<std::vector<int>> matchInOrder(std::span<const uint64_t> before,
                                             std::span<const uint64_t> now, int maxEdits) {
  const int n = static_cast<int>(before.size()), m = static_cast<int>(now.size());
  std::vector<int> match(static_cast<size_t>(m), -1);
  // A frame mostly changes somewhere in the middle: the common ends are matched at once.
  int head = 0;
  while (head < n && head < m && before[head] == now[head]) {
    match[head] = head;
    ++head;
  }
  int tail = 0;
  // Bounded by what the head left over, so no entry is matched twice: with before 1 1 and now 1,
  // the head takes the single key and the tail stays 0.
  while (tail < n - head && tail < m - head && before[n - 1 - tail] == now[m - 1 - tail]) {
    match[m - 1 - tail] = n - 1 - tail;
    ++tail;
  }
  const int rows = n - head - tail, columns = m - head - tail;
  if (rows == 0 || columns == 0)
    return rows + columns <= maxEdits ? std::optional(std::move(match)) : std::nullopt;
  const auto a = before.subspan(head, rows);
  const auto b = now.subspan(head, columns);

  // Myers: v[k] is the furthest x reached on diagonal k (x - y) with d edits; each d's v is kept
  // for walking back the path.
  const int limit = std::min(maxEdits, rows + columns);
  // Diagonals -limit to limit plus one spare at each end, so k - 1 and k + 1 stay inside: a limit
  // of 2 gives width 7 and offset 3.
  const int width = 2 * limit + 3, offset = limit + 1;
  std::vector<int> v(static_cast<size_t>(width), 0);
  std::vector<int> trace;
  // With before A B C and now B D C, the tail takes C, leaving A B against B D. Round 1 drops A
  // and runs over B, round 2 adds D and reaches the end, and the result is 1, -1, 2.
  for (int d = 0; d <= limit; ++d) {
    // Saved before the round changes it, so block d holds what round d - 1 reached, which is what
    // the walk back needs.
    trace.insert(trace.end(), v.begin(), v.end());
    for (int k = -d; k <= d; k += 2) {
      // Coming from k + 1 keeps x and adds a key of now; coming from k - 1 advances x and drops a
      // key of before. In round 0 the zero in the spare slot starts the path at the origin.
      int x = k == -d || (k != d && v[k - 1 + offset] < v[k + 1 + offset]) ? v[k + 1 + offset]
                                                                           : v[k - 1 + offset] + 1;
      int y = x - k;
      while (x < rows && y < columns && a[x] == b[y]) ++x, ++y;
      v[k + offset] = x;
      if (x < rows || y < columns) continue;
      // Back from the end: each step is a run of matches, then the edit that led to it.
      for (int e = d; e > 0; --e) {
        const int* prev = &trace[static_cast<size_t>(e) * width + offset];
        const int dk = x - y;
        // The same choice as in the forward pass, on the saved values; the two conditions must
        // stay identical or the walk leaves the path.
        const int pk = dk == -e || (dk != e && prev[dk - 1] < prev[dk + 1]) ? dk + 1 : dk - 1;
        const int px = prev[pk], py = px - pk;
        while (x > px && y > py) {
          --x, --y;
          match[static_cast<size_t>(head + y)] = head + x;
        }
        x = px, y = py;
      }
      while (x > 0 && y > 0) {
        --x, --y;
        match[static_cast<size_t>(head + y)] = head + x;
      }
      return match;
    }
  }
  return std::nullopt;
}

void ChangedTiles::reset(int width, int height, int tile) {
  tile_ = std::max(1, tile);
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Rounded up so that a partial tile covers the remainder: 100 pixels in tiles of 32 make 4
  // columns, the last 4 pixels wide.
  columns_ = (width_ + tile_ - 1) / tile_;
  rows_ = (height_ + tile_ - 1) / tile_;
  marked_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
  area_ = 0;
  rects_.clear();
}

void ChangedTiles::add(const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  // In 64 bits: a rectangle's far edge may pass what an int holds.
  const int64_t x0 = std::max<int64_t>(r.x, 0), y0 = std::max<int64_t>(r.y, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{r.x} + r.w, width_);
  const int64_t y1 = std::min<int64_t>(int64_t{r.y} + r.h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  // The far edge is exclusive, hence the - 1: a rectangle from 0 to 32 marks column 0 only.
  const int c0 = static_cast<int>(x0 / tile_), c1 = static_cast<int>((x1 - 1) / tile_);
  const int r0 = static_cast<int>(y0 / tile_), r1 = static_cast<int>((y1 - 1) / tile_);
  for (int row = r0; row <= r1; ++row)
    for (int col = c0; col <= c1; ++col) {
      uint8_t& m = marked_[static_cast<size_t>(row) * columns_ + col];
      // A tile touched by several rectangles is counted in area_ once.
      if (m) continue;
      m = 1;
      const int w = std::min(tile_, width_ - col * tile_),
                h = std::min(tile_, height_ - row * tile_);
      area_ += int64_t{w} * h;
    }
}

const std::vector<SDL_Rect>& ChangedTiles::rects() {
  rects_.clear();
  // Runs of the row above, as indices into rects_, still open to be extended downwards.
  std::vector<size_t> open, next;
  for (int row = 0; row < rows_; ++row) {
    const uint8_t* line = &marked_[static_cast<size_t>(row) * columns_];
    next.clear();
    size_t o = 0;
    for (int col = 0; col < columns_;) {
      if (!line[col]) {
        ++col;
        continue;
      }
      int end = col;
      while (end < columns_ && line[end]) ++end;
      const int x = col * tile_, w = std::min(end * tile_, width_) - x;
      const int y = row * tile_, h = std::min(tile_, height_ - y);
      while (o < open.size() && rects_[open[o]].x < x) ++o;
      // Runs come in rising x in both rows, so o only moves forward. A run joins only if both x
      // and width agree: columns 0 and 1 marked in two rows, then column 0 alone, give 64 x 64 and
      // below it 32 x 32.
      if (o < open.size() && rects_[open[o]].x == x && rects_[open[o]].w == w) {
        rects_[open[o]].h += h;
        next.push_back(open[o]);
      } else {
        rects_.push_back({x, y, w, h});
        next.push_back(rects_.size() - 1);
      }
      col = end;
    }
    // A run that was not continued in this row drops out here, so a gap ends its rectangle.
    open.swap(next);
  }
  return rects_;
}

}  // namespace platform
