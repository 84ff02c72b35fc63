// Rectangles filled with a colour. A translucent one is blended as a copy of an opaque texture
// of that colour, the alpha given as the texture's alpha modulation: SDL's software renderer
// blends such a copy five to eight times faster than it fills with a translucent colour, or
// than it blends a texture with an alpha channel. One texture per colour, grown to the largest
// rectangle asked for and copied in part; bounded in count and bytes, dropped once unused.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_owned.h"
#include "platform/sdl/window_surface.h"

namespace platform {

class TranslucentFill {
 public:
  // Below this many pixels a plain translucent fill costs less than a copy.
  static constexpr int kMinCopyArea = 256;
  static constexpr size_t kMaxColours = 32, kMaxBytes = size_t{32} << 20;
  static constexpr int kMaxSide = 4096;

  // With `direct` open, translucent fills are written into it, with the pixels the renderer
  // would give them.
  explicit TranslucentFill(SDL_Renderer* renderer, WindowSurface* direct = nullptr)
      : renderer_(renderer), direct_(direct) {}

  // Fills `r` (SDL pixels) with `c`, blended by its alpha. Leaves the draw blend mode blended.
  void fill(const SDL_Rect& r, SDL_Color c);
  void endFrame(uint64_t unusedFrames = 120) { cache_.endFrame(unusedFrames); }
  size_t size() const { return cache_.size(); }

 private:
  struct Entry {
    OwnedTexture texture;
    int width = 0, height = 0;
    size_t bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
  };
  SDL_Texture* texture(Uint32 rgb, int width, int height);

  SDL_Renderer* renderer_;
  WindowSurface* direct_;
  LruCache<Uint32, Entry> cache_{kMaxColours, kMaxBytes};
};

}  // namespace platform
