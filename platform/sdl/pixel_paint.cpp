#include "platform/sdl/pixel_paint.h"

#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// std::lround(clamp01(v) * 255) without the library call, which cost a third of drawing the art:
// half a unit added in double is exact for a float, and truncating a value that is not negative
// rounds half away from zero as lround does.
uint8_t toByte(float v) {
  return static_cast<uint8_t>(static_cast<double>(clamp01(v) * 255) + 0.5);
}

}  // namespace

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
      row[4 * x + 0] = toByte(c.r);
      row[4 * x + 1] = toByte(c.g);
      row[4 * x + 2] = toByte(c.b);
      row[4 * x + 3] = toByte(c.a);
    }
  }
  return s;
}

}  // namespace platform
