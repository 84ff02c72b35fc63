// What changed on the screen from one frame's draw list to the next, for a painter whose target
// keeps its pixels from frame to frame (SDL's software renderer draws into the window's own
// surface), so that it repaints only there.
//
// Each command gets a key: two commands with one key paint the same pixels over the same pixels.
// The two lists' commands are matched in order (a shortest edit script, Myers' diff). A pixel
// that no unmatched command of either list touches is covered by the same commands in the same
// order in both frames, so it keeps its colour; what the unmatched ones touch is gathered into
// tiles and handed back as rectangles that do not overlap.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace platform {

// Every field that decides a command's pixels, hashed; the object it shows and its layer are not.
uint64_t paintKey(const engine::DrawCommand& c);
// The same, and apart from it the fields that do not place the command on the screen (its
// centre, ends, tiles' corner and text box's corner left out): two commands of one shape key
// look alike wherever they are.
struct CommandKeys {
  uint64_t paint = 0, shape = 0;
};
CommandKeys commandKeys(const engine::DrawCommand& c);
// `key` with `value` mixed in.
uint64_t addToKey(uint64_t key, uint64_t value);
// What decides the pixels besides the commands: the list's screen, the renderer's output, the
// background and whether it is cleared to (not when an opaque floor covers the screen).
uint64_t screenKey(int width, int height, int outputWidth, int outputHeight, SDL_Color background,
                   bool cleared);

// For each key of `now`, the index of the same key in `before` (-1: none), the matched pairs in
// the order of both lists and as many as can be. Empty when that takes more than `maxEdits`
// commands dropped from `before` and added to `now`.
std::optional<std::vector<int>> matchInOrder(std::span<const uint64_t> before,
                                             std::span<const uint64_t> now, int maxEdits);

// The tiles of a screen that rectangles touch.
class ChangedTiles {
 public:
  static constexpr int kTile = 32;

  // Forgets what was added, for a screen of `width` x `height` pixels in tiles of `tile`.
  void reset(int width, int height, int tile = kTile);
  // Marks the tiles that `r` (SDL pixels, y down) touches; what lies off the screen is left out.
  void add(const SDL_Rect& r);
  // Pixels of the screen in marked tiles.
  int64_t area() const { return area_; }
  // The marked tiles as rectangles that do not overlap, cut to the screen: each row's runs of
  // tiles, a run joined to the same run of the row above.
  const std::vector<SDL_Rect>& rects();

 private:
  int tile_ = kTile, width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  int64_t area_ = 0;
  std::vector<uint8_t> marked_;
  std::vector<SDL_Rect> rects_;
};

}  // namespace platform
