#include "platform/sdl/crate_art.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/sdl/pixel_paint.h"
#include "platform/sdl/pixel_shapes.h"

namespace platform {

namespace {

// Signed distances (negative inside) in the image's u, v (0..1, v up).
float circle(float u, float v, float cu, float cv, float r) {
  return std::hypot(u - cu, v - cv) - r;
}
float join(std::initializer_list<float> parts) { return std::min(parts); }

// The weapon's silhouette, muzzle to the right, within the lid (about 0.16..0.84).
float silhouette(const std::string& kind, float u, float v) {
  if (kind == "pistol")  // a short slide over a grip raked back
    return join({box(u, v, 0.52f, 0.62f, 0.24f, 0.08f, 0.02f),
                 segment(u, v, 0.38f, 0.56f, 0.31f, 0.27f, 0.075f),
                 segment(u, v, 0.47f, 0.54f, 0.50f, 0.44f, 0.025f)});
  if (kind == "uzi")  // a stubby box, its magazine straight down through the grip
    return join({box(u, v, 0.50f, 0.61f, 0.22f, 0.09f, 0.02f),
                 box(u, v, 0.78f, 0.63f, 0.07f, 0.03f), box(u, v, 0.49f, 0.37f, 0.06f, 0.17f),
                 segment(u, v, 0.28f, 0.62f, 0.18f, 0.62f, 0.025f)});
  if (kind == "galil")  // a long rifle: straight magazine, a folding stock's open frame
    return join({segment(u, v, 0.58f, 0.62f, 0.86f, 0.62f, 0.025f),
                 box(u, v, 0.47f, 0.61f, 0.14f, 0.065f, 0.015f),
                 segment(u, v, 0.52f, 0.55f, 0.54f, 0.33f, 0.045f),
                 segment(u, v, 0.38f, 0.55f, 0.35f, 0.41f, 0.035f),
                 segment(u, v, 0.33f, 0.65f, 0.13f, 0.65f, 0.02f),
                 segment(u, v, 0.13f, 0.65f, 0.13f, 0.50f, 0.02f),
                 segment(u, v, 0.13f, 0.50f, 0.33f, 0.57f, 0.02f)});
  if (kind == "ak")  // a long rifle: curved magazine swept forward, a solid stock
    return join({segment(u, v, 0.58f, 0.62f, 0.86f, 0.62f, 0.025f),
                 box(u, v, 0.47f, 0.61f, 0.14f, 0.065f, 0.015f),
                 segment(u, v, 0.53f, 0.56f, 0.57f, 0.45f, 0.045f),
                 segment(u, v, 0.57f, 0.45f, 0.65f, 0.33f, 0.045f),
                 segment(u, v, 0.38f, 0.55f, 0.35f, 0.41f, 0.035f),
                 segment(u, v, 0.33f, 0.61f, 0.14f, 0.55f, 0.06f)});
  if (kind == "rg")  // a launcher: a thick tube with a pointed warhead and a grip
    return join({box(u, v, 0.44f, 0.58f, 0.26f, 0.055f),
                 std::max(box(u, v, 0.77f, 0.58f, 0.09f, 0.11f),
                          std::fabs(v - 0.58f) + (u - 0.68f) * 1.2f - 0.11f),
                 segment(u, v, 0.42f, 0.52f, 0.39f, 0.36f, 0.04f),
                 segment(u, v, 0.56f, 0.52f, 0.56f, 0.42f, 0.03f)});
  if (kind == "flash") {  // a can with its lever, and the rays of its flash
    float d =
        join({box(u, v, 0.40f, 0.40f, 0.13f, 0.21f, 0.04f), box(u, v, 0.40f, 0.65f, 0.07f, 0.04f),
              segment(u, v, 0.45f, 0.68f, 0.53f, 0.50f, 0.022f)});
    for (float a : {-0.2f, 0.35f, 0.9f, 1.45f}) {
      float cu = 0.68f, cv = 0.66f;
      d = std::min(d, segment(u, v, cu + 0.06f * std::cos(a), cv + 0.06f * std::sin(a),
                              cu + 0.17f * std::cos(a), cv + 0.17f * std::sin(a), 0.022f));
    }
    return d;
  }
  if (kind == "grenade") {  // a round body in a grid, its fuse, lever and pin ring
    float body = circle(u, v, 0.46f, 0.40f, 0.21f);
    // The grid's grooves are cut out of the body.
    float grooves = std::min(std::fabs(u - 0.46f) - 0.012f, std::fabs(v - 0.40f) - 0.012f);
    return join({std::max(body, -grooves), box(u, v, 0.46f, 0.64f, 0.06f, 0.05f),
                 segment(u, v, 0.51f, 0.67f, 0.68f, 0.50f, 0.025f),
                 std::fabs(circle(u, v, 0.33f, 0.70f, 0.065f)) - 0.018f});
  }
  return 1;
}

bool known(const std::string& kind) {
  for (const char* k : {"pistol", "uzi", "galil", "ak", "rg", "flash", "grenade"})
    if (kind == k) return true;
  return false;
}

Rgba mixed(const engine::Color& c, float k, float towardWhite = 0) {
  auto ch = [&](float x) { return clamp01(x * k + (1 - x * k) * towardWhite); };
  return {ch(c.r), ch(c.g), ch(c.b), clamp01(c.a)};
}
}  // namespace

SDL_Surface* drawCrateArt(const engine::SpriteLook& look) {
  const std::string& shape = look.shape;
  if (shape.rfind("crate_", 0) != 0) return nullptr;
  const std::string kind = shape.substr(6);
  if (!known(kind)) return nullptr;
  const engine::Color c = look.color;
  return paintSurface(128, 128, [&](float u, float v, int, int, float px) {
    const float e = 2 * px;
    // The crate in its colour with a dark rim, then the pale lid, then the weapon.
    const float outer = box(u, v, 0.5f, 0.5f, 0.47f, 0.47f, 0.1f);
    Rgba out = over(mixed(c, 0.55f), cover(outer, e), {0, 0, 0, 0});
    out = over(mixed(c, 1), cover(outer + 0.05f, e), out);
    out = over(mixed(c, 1, 0.78f), cover(box(u, v, 0.5f, 0.5f, 0.38f, 0.38f, 0.06f), e), out);
    return over(mixed(c, 0.3f), cover(silhouette(kind, u, v), e), out);
  });
}

}  // namespace platform
