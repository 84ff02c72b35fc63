// Images made from code: a function gives each pixel's colour from its place in the image.
// The stand-in art and the shop's art are drawn this way, so they can be rebuilt and changed.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <functional>

namespace platform {

struct Rgba {
  float r, g, b, a;
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Pixel (x, y) of a w x h image, y counted from the top; u, v in 0..1 with v up; `px` the size
// of one pixel in u, v units of the shorter side (1 / min(w, h)).
using PixelColour = std::function<Rgba(float u, float v, int x, int y, float px)>;

// A new RGBA surface (null when SDL cannot make one); the caller frees it.
SDL_Surface* paintSurface(int w, int h, const PixelColour& colour);

}  // namespace platform
