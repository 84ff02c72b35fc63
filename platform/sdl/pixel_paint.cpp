#include "platform/sdl/pixel_paint.h"

#include <cmath>
#include <cstdint>

namespace platform {

SDL_Surface* paintSurface(int w, int h, const PixelColour& colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const float px = 1.0f / static_cast<float>(std::min(w, h));
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
      float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
      Rgba c = colour(u, v, x, y, px);
      row[4 * x + 0] = static_cast<uint8_t>(std::lround(clamp01(c.r) * 255));
      row[4 * x + 1] = static_cast<uint8_t>(std::lround(clamp01(c.g) * 255));
      row[4 * x + 2] = static_cast<uint8_t>(std::lround(clamp01(c.b) * 255));
      row[4 * x + 3] = static_cast<uint8_t>(std::lround(clamp01(c.a) * 255));
    }
  }
  return s;
}

}  // namespace platform
