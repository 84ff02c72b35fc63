/*
 * Looks a disc or ring up by its rounded size and colour, and on a miss paints it pixel by pixel
 * into a surface, turns that into a texture and hands it to the cache. A failure at any step
 * yields an empty Drawn.
 */
#include "platform/sdl/disc_cache.h"

#include <algorithm>
#include <cmath>

namespace platform {

DiscCache::Drawn DiscCache::get(float radius, float rim, SDL_Color color) {
  // Written as a negation so that NaN is refused as well.
  if (!(radius > 0) || radius > kMaxRadius) return {};
  // A positive rim counts at least one quarter, because zero stands for a full disc: a rim of 0.05
  // rounds to 0 and is raised to 1.
  Key key{static_cast<int>(std::lround(radius * 4)),
          rim > 0 ? std::max(1, static_cast<int>(std::lround(std::min(rim, radius) * 4))) : 0,
          static_cast<Uint32>(color.r) << 24 | static_cast<Uint32>(color.g) << 16 |
              static_cast<Uint32>(color.b) << 8 | color.a};
  if (Entry* e = cache_.find(key)) return {e->texture.get(), e->side};
  // Taken from the key, not from the argument, so that the texture does not depend on which of the
  // radii sharing the key came first: 10.1 and 10 both give 40 quarters.
  const float r = static_cast<float>(key.quarterRadius) / 4;
  const float inner = key.quarterRim > 0 ? r - static_cast<float>(key.quarterRim) / 4 : -1;
  // Even, so that the centre is a pixel corner and the disc is drawn the same at any place.
  const int side = 2 * static_cast<int>(std::ceil(r)) + 2;
  OwnedSurface s(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return {};
  const Uint32 fill = static_cast<Uint32>(color.a) << 24 | static_cast<Uint32>(color.r) << 16 |
                      static_cast<Uint32>(color.g) << 8 | color.b;
  const float c = static_cast<float>(side) / 2;
  for (int y = 0; y < side; ++y) {
    // Rows are stepped by pitch, in bytes, as a surface may pad them.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    const float dy = static_cast<float>(y) + 0.5f - c;
    for (int x = 0; x < side; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - c;
      const float d2 = dx * dx + dy * dy;
      row[x] = d2 <= r * r && (inner < 0 || d2 >= inner * inner) ? fill : 0;
    }
  }
  OwnedTexture t(SDL_CreateTextureFromSurface(renderer_, s.get()));
  if (!t) return {};
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  Entry* e = cache_.insert(key, {std::move(t), side});
  return e ? Drawn{e->texture.get(), e->side} : Drawn{};
}

}  // namespace platform
