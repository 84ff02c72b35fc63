// Sprites as the frame draws them: each image at each drawn size, cut and mirroring, and turn
// (rounded to one of kTurnSteps), made once, and each tint of that baked into a texture that is
// then only copied (SDL's software renderer blends an untinted copy several times faster than a
// tinted one). The turned pixels are kept too, so that a new tint costs one pass over them and
// not a new turn. Both are bounded in count and bytes; what goes unused for a while is dropped
// at the end of a frame.
#pragma once

#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_owned.h"
#include "platform/sdl/turned_image.h"

namespace platform {

class SpriteCache {
 public:
  // 1.4 degrees a step: a sprite 80 pixels across moves its ends by under a pixel from one step
  // to the next, so a turning sprite does not visibly step.
  static constexpr int kTurnSteps = 256;
  static constexpr size_t kDefaultMaxEntries = 8192;
  static constexpr size_t kDefaultMaxBytes = size_t{64} << 20;  // textures; turned pixels: half

  // Copies of at least this many pixels get their middle of one alpha split off.
  static constexpr int kSplitArea = 48 * 48;

  struct Drawn {
    SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next get or endFrame
    int width = 0, height = 0;       // the turned quad's bounding box, centred on the quad
    bool opaque = false;
    // A large copy's middle where every pixel has one alpha, in its own texture without an
    // alpha channel, that alpha its alpha modulation: SDL copies it without blending when
    // opaque, and blends it five to eight times faster than a texture with alpha otherwise.
    // `texture` is then drawn only around it. Null when none.
    SDL_Texture* middle = nullptr;
    SDL_Rect middleRect{};
    Uint8 middleAlpha = 0;
    // With keepPixels, the textures' own pixels (in their formats), for writing them without
    // the renderer; else null.
    const SDL_Surface* pixels = nullptr;
    const SDL_Surface* middlePixels = nullptr;
  };

  explicit SpriteCache(SDL_Renderer* renderer, size_t maxEntries = kDefaultMaxEntries,
                       size_t maxBytes = kDefaultMaxBytes)
      : renderer_(renderer), turned_(maxEntries / 2, maxBytes / 2), tinted_(maxEntries, maxBytes) {}

  // Keeps each texture's pixels beside it from now on (they count in the bounds).
  void keepPixels(bool on) { keepPixels_ = on; }

  // The step nearest to `degrees`, in 0..kTurnSteps-1, and back.
  static int turnStep(double degrees);
  static double stepDegrees(int step) { return step * 360.0 / kTurnSteps; }

  // Image `image` (an id the caller keeps for `source`, ARGB8888) drawn as `spec`, its turn
  // rounded to a step, tinted by `tint` (SDL's colour and alpha modulation). Empty when it
  // cannot be made (too large, no memory).
  Drawn get(int image, SDL_Surface* source, TurnSpec spec, SDL_Color tint);
  void endFrame(uint64_t unusedFrames = 120) {
    turned_.endFrame(unusedFrames);
    tinted_.endFrame(unusedFrames);
  }

  size_t size() const { return tinted_.size(); }
  size_t turnedSize() const { return turned_.size(); }
  size_t bytes() const { return tinted_.bytes() + turned_.bytes(); }
  int64_t made() const { return made_; }        // turns made so far
  int64_t tinted() const { return tinted_n_; }  // textures made so far

 private:
  struct Key {
    int image, cutWidth, width, height, step;
    bool mirrored;
    auto operator<=>(const Key&) const = default;
  };
  struct TintKey {
    Key turn;
    Uint32 rgba;
    auto operator<=>(const TintKey&) const = default;
  };
  struct Turned {
    OwnedSurface pixels;
    bool opaque = false;
    size_t bytes() const { return static_cast<size_t>(pixels->h) * pixels->pitch; }
  };
  struct Entry {
    OwnedTexture texture;
    int width = 0, height = 0;
    bool opaque = false;
    OwnedTexture middle;
    SDL_Rect middleRect{};
    Uint8 middleAlpha = 0;
    OwnedSurface pixels, middlePixels;
    size_t bytes() const {
      const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height) +
                       static_cast<size_t>(middleRect.w) * static_cast<size_t>(middleRect.h);
      return n * 4 * (pixels ? 2 : 1);
    }
    Drawn drawn() const {
      return {texture.get(), width,        height,
              opaque,        middle.get(), middle ? middleRect : SDL_Rect{},
              middleAlpha,   pixels.get(), middlePixels.get()};
    }
  };

  const Turned* turned(const Key& key, SDL_Surface* source, TurnSpec spec);

  SDL_Renderer* renderer_;
  LruCache<Key, Turned> turned_;
  LruCache<TintKey, Entry> tinted_;
  int64_t made_ = 0, tinted_n_ = 0;
  bool keepPixels_ = false;
};

}  // namespace platform
