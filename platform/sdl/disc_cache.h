// Discs as the frame draws them, each radius and colour made once into a texture that is then
// only blended: SDL's software renderer blends a texture two to three times faster than it fills
// the same pixels with a translucent colour (a thin rim, mostly empty square, is not worth it).
// Bounded in count and bytes; what goes unused for a while is dropped at the end of a frame.
#pragma once

#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_owned.h"

namespace platform {

class DiscCache {
 public:
  // Radii past this are drawn row by row instead.
  static constexpr float kMaxRadius = 512;
  static constexpr size_t kMaxEntries = 256, kMaxBytes = size_t{16} << 20;

  struct Drawn {
    SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next get or endFrame
    int side = 0;                    // square, the disc's centre in its middle
  };

  explicit DiscCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // A disc of `radius` pixels, or with a positive `rim` only the band that many pixels wide
  // inside the radius, in `color`: the pixels whose centres lie in it. Radius and rim count in
  // quarter pixels. Empty past kMaxRadius or when it cannot be made.
  Drawn get(float radius, float rim, SDL_Color color);
  void endFrame(uint64_t unusedFrames = 120) { cache_.endFrame(unusedFrames); }
  size_t size() const { return cache_.size(); }

 private:
  struct Key {
    int quarterRadius, quarterRim;
    Uint32 rgba;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    OwnedTexture texture;
    int side = 0;
    size_t bytes() const { return static_cast<size_t>(side) * static_cast<size_t>(side) * 4; }
  };

  SDL_Renderer* renderer_;
  LruCache<Key, Entry> cache_{kMaxEntries, kMaxBytes};
};

}  // namespace platform
