// The pieces the drawn art is made of: signed distances of shapes in an image's u, v (negative
// inside), the soft coverage of an edge, and one colour laid over another.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/sdl/pixel_paint.h"

namespace platform {

// Coverage of a shape at signed distance `d`, with a soft edge `edge` wide.
inline float cover(float d, float edge) { return clamp01(0.5f - d / edge); }

// `top` at `coverage` laid over `under`, the colours weighted by their alphas.
inline Rgba over(Rgba top, float coverage, Rgba under) {
  float ta = top.a * coverage;
  float a = ta + under.a * (1 - ta);
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * ta + u * under.a * (1 - ta)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Distance outside a box centred at (cu, cv) with half sizes hu, hv and rounded corners.
inline float box(float u, float v, float cu, float cv, float hu, float hv, float radius = 0) {
  float qx = std::fabs(u - cu) - hu + radius, qy = std::fabs(v - cv) - hv + radius;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance from the segment a-b, less half its width.
inline float segment(float u, float v, float au, float av, float bu, float bv, float halfWidth) {
  float pu = u - au, pv = v - av, du = bu - au, dv = bv - av;
  float t = clamp01((pu * du + pv * dv) / (du * du + dv * dv));
  return std::hypot(pu - du * t, pv - dv * t) - halfWidth;
}

}  // namespace platform
