/*
 * Supplies sprite images, either read from a BMP file by loadArtFile or drawn from a look's shape
 * and colour by drawStandInArt. The drawing first offers the look to the shop and crate painters
 * and handles the remaining shapes itself. Those are mostly signed distances, negative within the
 * figure, which inside turns into opacity and over stacks into layers. Both functions hand a new
 * surface to the caller.
 */
#include "platform/sdl/sprite_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/sdl/crate_art.h"
#include "platform/sdl/pixel_paint.h"
#include "platform/sdl/shop_art.h"

namespace platform {

namespace {

// 1 inside, 0 outside, a soft edge `edge` wide around the boundary at signed distance `d`.
float inside(float d, float edge) { return clamp01(0.5f - d / edge); }
Rgba shade(const engine::Color& c, float k, float a = 1) {
  return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), clamp01(c.a * a)};
}
// `top` over `under`.
Rgba over(Rgba top, Rgba under) {
  // Colours are not premultiplied, so the mix is weighted by alpha and divided by the total.
  // Half-opaque red over opaque blue gives alpha 1 and an even blend of the two.
  float a = top.a + under.a * (1 - top.a);
  // Two fully transparent layers would otherwise divide by zero.
  if (a <= 0) return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}
Rgba withAlpha(Rgba c, float k) { return {c.r, c.g, c.b, c.a * k}; }

uint32_t hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

SDL_Surface* paint(int w, int h, const PixelColour& fn) { return paintSurface(w, h, fn); }

float dist(float u, float v, float cu, float cv) {
  return std::sqrt((u - cu) * (u - cu) + (v - cv) * (v - cv));
}

// Distance outside a rounded rectangle centred at 0.5, 0.5 with half sizes hu, hv.
float roundRect(float u, float v, float hu, float hv, float radius) {
  // Measures from a rectangle shrunk by the radius, then takes the radius off again, which rounds
  // the corners. With half sizes 0.46 and radius 0.1, the centre gives -0.36 - 0.1 = -0.46, and
  // the middle of a side gives 0.
  float qx = std::fabs(u - 0.5f) - hu + radius, qy = std::fabs(v - 0.5f) - hv + radius;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

SDL_Surface* loadArtFile(const std::string& artDir, const std::string& name) {
  // An empty name would ask for ".bmp", and a slash or ".." could lead out of artDir.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    return nullptr;
  SDL_Surface* raw = SDL_LoadBMP((artDir + "/" + name + ".bmp").c_str());
  if (!raw) return nullptr;
  // Gives callers one pixel layout whatever the file holds. The result is null if the conversion
  // fails; the loaded surface is freed either way.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return s;
}

SDL_Surface* drawStandInArt(const engine::SpriteLook& look) {
  // Null from either painter means the look is not theirs, so the search goes on.
  if (SDL_Surface* s = drawShopArt(look)) return s;
  if (SDL_Surface* s = drawCrateArt(look)) return s;
  const engine::Color& c = look.color;
  const std::string& shape = look.shape;
  // The longer side gets 128 pixels; the image keeps the look's proportions.
  float aspect = look.size.x / look.size.y;
  int w = 128, h = 128;
  // A look of 2 by 1 becomes 128 by 64. At 100 to 1 the short side would round to 1, so it is held
  // at 4.
  if (aspect > 1) h = std::max(4, static_cast<int>(std::lround(128 / aspect)));
  if (aspect < 1) w = std::max(4, static_cast<int>(std::lround(128 * aspect)));
  if (shape == "rect" || shape == "panel")
    return paint(4, 4, [&](float, float, int, int, float) { return shade(c, 1); });
  if (shape == "tiles")
    return paint(128, 128, [&](float u, float v, int x, int y, float px) {
      // Fine grain with a few darker specks; a faint seam at the tile's edge.
      uint32_t n = hash(x / 2, y / 2);
      // Shades lie between 0.96 and about 1.01, and about one block in 97 is darkened further.
      float k = 0.96f + 0.05f * static_cast<float>(n % 1000) / 1000.0f;
      if (n % 97 == 0) k *= 0.85f;
      float edge = std::min({u, v, 1 - u, 1 - v});
      if (edge < px) k *= 0.94f;
      return shade(c, k);
    });
  return paint(w, h, [&](float u, float v, int, int, float px) -> Rgba {
    const Rgba none{0, 0, 0, 0};
    float e = 2 * px;
    if (shape == "disc" || shape == "dot") {
      float d = dist(u, v, 0.5f, 0.5f) - 0.47f;
      // The two shapes share an outline, but only the disc has a dark rim.
      Rgba fill = shape == "disc" && d > -0.06f ? shade(c, 0.6f) : shade(c, 1);
      return withAlpha(fill, inside(d, e));
    }
    if (shape == "ring") {
      // Covers distances from 0.33 to 0.47 from the centre.
      float d = std::fabs(dist(u, v, 0.5f, 0.5f) - 0.4f) - 0.07f;
      return withAlpha(shade(c, 1), inside(d, e));
    }
    if (shape == "burst") {
      float r = dist(u, v, 0.5f, 0.5f) / 0.5f;
      float a = clamp01(1 - r);
      // The pale core fades much faster than the colour around it: at a = 0.25 it has opacity 0.06
      // and the colour 0.5.
      Rgba hot{1, 1, 0.85f, a * a};
      return over(hot, withAlpha(shade(c, 1), std::sqrt(a)));
    }
    if (shape == "body") {
      // Seen from above, facing the image's right: two hands ahead of the shoulders.
      Rgba out = none;
      // The hands come first so that the body, reaching u 0.83, overlaps their inner part.
      for (float hv : {0.3f, 0.7f}) {
        float d = dist(u, v, 0.8f, hv) - 0.11f;
        out = over(withAlpha(shade(c, 0.75f), inside(d, e)), out);
      }
      float d = dist(u, v, 0.45f, 0.5f) - 0.38f;
      Rgba body = d > -0.05f ? shade(c, 0.55f) : shade(c, 1);
      return over(withAlpha(body, inside(d, e)), out);
    }
    if (shape == "face") {
      float d = dist(u, v, 0.5f, 0.5f) - 0.45f;
      Rgba out = withAlpha(d > -0.05f ? shade(c, 0.7f) : shade(c, 1), inside(d, e));
      for (float ev : {0.36f, 0.64f}) {
        float de = dist(u, v, 0.66f, ev) - 0.07f;
        out = over(Rgba{0.08f, 0.08f, 0.1f, inside(de, e)}, out);
      }
      float dm = std::fabs(dist(u, v, 0.5f, 0.5f) - 0.3f) - 0.03f;
      float inArc = u > 0.62f && std::fabs(v - 0.5f) < 0.17f ? 1.0f : 0.0f;
      return over(Rgba{0.35f, 0.1f, 0.1f, inside(dm, e) * inArc}, out);
    }
    if (shape == "gun") {
      float dv = std::fabs(v - 0.5f) - 0.3f;
      float du = std::fabs(u - 0.5f) - 0.48f;
      // The larger distance keeps only what lies within both limits, a bar 0.96 long and 0.6 high.
      float d = std::max(du, dv);
      Rgba metal = v > 0.62f ? shade(c, 1.3f) : shade(c, 1);
      return withAlpha(metal, inside(d, 2 * px));
    }
    if (shape == "crate") {
      float d = roundRect(u, v, 0.46f, 0.46f, 0.1f);
      Rgba fill = d > -0.09f ? shade(c, 0.55f) : shade(c, 1);
      float stripe = std::fabs(u - v) < 0.06f || std::fabs(u + v - 1) < 0.06f ? 0.8f : 1.0f;
      // The diagonal planks replace the plain fill only inside the rim.
      if (d <= -0.09f) fill = shade(c, stripe);
      return withAlpha(fill, inside(d, e));
    }
    if (shape == "cross") {
      float d = roundRect(u, v, 0.46f, 0.46f, 0.12f);
      Rgba out = withAlpha(Rgba{0.96f, 0.96f, 0.96f, 1}, inside(d, e));
      // Each max is one bar of the cross and the min joins the two bars into one figure.
      float arm = std::min(std::max(std::fabs(u - 0.5f) - 0.12f, std::fabs(v - 0.5f) - 0.33f),
                           std::max(std::fabs(u - 0.5f) - 0.33f, std::fabs(v - 0.5f) - 0.12f));
      return over(withAlpha(shade(c, 1), inside(arm, e)), out);
    }
    if (shape == "arrow") {
      // Pointing right: a head and a short shaft, the look's colour inside a dark rim.
      float head = std::max(0.45f - u, (std::fabs(v - 0.5f) - (0.95f - u) * 0.8f) / 1.28f);
      float shaft = std::max(std::fabs(u - 0.3f) - 0.2f, std::fabs(v - 0.5f) - 0.12f);
      float d = std::min(head, shaft);
      return withAlpha(d > -0.06f ? shade(c, 0.35f) : shade(c, 1), inside(d, e));
    }
    // An unknown shape fills the whole image with the look's colour.
    return shade(c, 1);
  });
}

}  // namespace platform
