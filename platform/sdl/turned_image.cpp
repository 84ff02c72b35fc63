#include "platform/sdl/turned_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

struct Premultiplied {
  float a = 0, r = 0, g = 0, b = 0;
};

Premultiplied texel(const SDL_Surface* s, int x, int y) {
  Uint32 p =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  float a = static_cast<float>(p >> 24) / 255.0f;
  return {a, a * static_cast<float>((p >> 16) & 0xff), a * static_cast<float>((p >> 8) & 0xff),
          a * static_cast<float>(p & 0xff)};
}

// std::lround's value for what the turn gives it (a float well inside a long), without the
// library call: half a unit added in double is exact, and truncation then rounds half away from
// zero for a value at or above -0.5; below, both land under zero, which the caller clamps away.
long rounded(float v) { return static_cast<long>(static_cast<double>(v) + 0.5); }

}  // namespace

TurnedImage turnImage(SDL_Surface* source, const TurnSpec& spec) {
  TurnedImage out;
  if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888 || spec.width <= 0 ||
      spec.height <= 0 || spec.cutWidth <= 0)
    return out;
  const int srcW = std::min(spec.cutWidth, source->w), srcH = source->h;
  if (srcW <= 0 || srcH <= 0) return out;
  // SDL's y grows down, so a counter-clockwise turn on screen is a negative angle here.
  const double rad = -spec.degrees * M_PI / 180;
  const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
  const float hw = static_cast<float>(spec.width) / 2, hh = static_cast<float>(spec.height) / 2;
  const float ex = std::fabs(hw * c) + std::fabs(hh * s),
              ey = std::fabs(hw * s) + std::fabs(hh * c);
  // Rounding away a sliver of float error keeps a square turn exactly its size.
  const float boxW = std::ceil(2 * ex - 1e-3f), boxH = std::ceil(2 * ey - 1e-3f);
  // Compared as floats: a box past the limit (or a NaN turn) may not fit an int.
  const auto side = static_cast<float>(kMaxTurnedSide);
  if (!(boxW > 0 && boxH > 0 && boxW <= side && boxH <= side)) return out;
  const int outW = static_cast<int>(boxW), outH = static_cast<int>(boxH);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!dst) return out;
  out.pixels.reset(dst);
  if (SDL_LockSurface(source) != 0) {
    out.pixels.reset();
    return out;
  }
  const float kx = static_cast<float>(srcW) / static_cast<float>(spec.width);
  const float ky = static_cast<float>(srcH) / static_cast<float>(spec.height);
  bool opaque = true;
  for (int j = 0; j < outH; ++j) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + j * dst->pitch);
    const float y = static_cast<float>(j) + 0.5f - static_cast<float>(outH) / 2;
    for (int i = 0; i < outW; ++i) {
      const float x = static_cast<float>(i) + 0.5f - static_cast<float>(outW) / 2;
      // Back from the screen to the unturned quad, then to the source's pixels.
      const float u = x * c + y * s + hw, v = -x * s + y * c + hh;
      if (u < 0 || v < 0 || u > static_cast<float>(spec.width) ||
          v > static_cast<float>(spec.height)) {
        row[i] = 0;
        opaque = false;
        continue;
      }
      float sx = u * kx - 0.5f;
      float sy = (spec.mirrored ? static_cast<float>(spec.height) - v : v) * ky - 0.5f;
      sx = std::clamp(sx, 0.0f, static_cast<float>(srcW - 1));
      sy = std::clamp(sy, 0.0f, static_cast<float>(srcH - 1));
      const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
      const int x1 = std::min(x0 + 1, srcW - 1), y1 = std::min(y0 + 1, srcH - 1);
      const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
      Premultiplied p00 = texel(source, x0, y0), p10 = texel(source, x1, y0);
      Premultiplied p01 = texel(source, x0, y1), p11 = texel(source, x1, y1);
      auto mix = [&](float Premultiplied::*f) {
        float top = p00.*f + (p10.*f - p00.*f) * fx, bottom = p01.*f + (p11.*f - p01.*f) * fx;
        return top + (bottom - top) * fy;
      };
      const float a = mix(&Premultiplied::a);
      if (a <= 0.5f / 255) {
        row[i] = 0;
        opaque = false;
        continue;
      }
      auto channel = [&](float Premultiplied::*f) {
        return static_cast<Uint32>(std::clamp(rounded(mix(f) / a), 0L, 255L));
      };
      const auto alpha = static_cast<Uint32>(rounded(a * 255));
      opaque = opaque && alpha == 255;
      row[i] = alpha << 24 | channel(&Premultiplied::r) << 16 | channel(&Premultiplied::g) << 8 |
               channel(&Premultiplied::b);
    }
  }
  SDL_UnlockSurface(source);
  out.opaque = opaque;
  return out;
}

}  // namespace platform
