/*
 * Paints the shop's and menu's pictures from formulas, one pixel at a time. drawShopArt matches
 * the shape's name, and paint then asks sticker, ground or piece for the colour at each point.
 * Stickers and pieces are built from signed distances, negative inside a figure, which cover turns
 * into a soft-edged opacity and over lays on the colours beneath, so later calls end up on top.
 * The grounds use hashed noise instead of a random generator, so a picture comes out the same each
 * time it is drawn.
 */
#include "platform/sdl/shop_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/sdl/pixel_paint.h"
#include "platform/sdl/pixel_shapes.h"

namespace platform {

namespace {

// k above 1 lightens until a channel reaches its limit: 0.9 at 1.15 gives 1, not 1.035. Alpha is
// left as it is.
Rgba tint(const engine::Color& c, float k) {
  return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a};
}
float dist(float u, float v, float cu, float cv) { return std::hypot(u - cu, v - cv); }
// The arithmetic is unsigned, so overflow wraps by definition, and the same pixel and seed give
// the same value.
uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Gives one of 10000 steps from 0 to 0.9999.
float noise01(int x, int y, uint32_t seed) {
  return static_cast<float>(hash(x, y, seed) % 10000) / 10000.0f;
}

// u, v in 0..1 with v up; x, y the pixel, y from the top; e the width of a soft edge.
using Pixel = std::function<Rgba(float u, float v, int x, int y, float e)>;

// The soft edge is two pixels wide.
SDL_Surface* paint(int w, int h, const Pixel& fn) {
  return paintSurface(
      w, h, [&fn](float u, float v, int x, int y, float px) { return fn(u, v, x, y, 2 * px); });
}

const Rgba kNone{0, 0, 0, 0};
const Rgba kInk{0.08f, 0.07f, 0.1f, 1};
const Rgba kWhite{1, 1, 1, 1};

// A face seen from above, looking to the image's right (+u), as it sits on a combatant: a disc
// of the look's colour with a darker rim, then the sticker's own features.
Rgba sticker(const std::string& kind, const engine::Color& c, float u, float v, float e) {
  // Distance from the head's edge: -0.45 at the centre, 0 on the edge, positive outside. The rim
  // is the outermost 0.05.
  float d = dist(u, v, 0.5f, 0.5f) - 0.45f;
  Rgba out = over(d > -0.05f ? tint(c, 0.7f) : tint(c, 1), cover(d, e), kNone);
  // Outside the head only the cat's ears can show, so the other features are skipped. This also
  // keeps the ears from covering the head.
  if (d > 0) {
    if (kind != "cat") return out;
    // Ears behind the head.
    for (float ev : {0.2f, 0.8f}) {
      float de = dist(u, v, 0.3f, ev) - 0.13f;
      out = over(tint(c, 0.7f), cover(de, e), out);
    }
    return out;
  }
  // Draws into out directly, so the order of calls is the order of layers. The eyes lie side by
  // side across v because the face looks along u.
  auto eyes = [&](float ru, float radius, Rgba ink) {
    for (float ev : {0.36f, 0.64f}) out = over(ink, cover(dist(u, v, ru, ev) - radius, e), out);
  };
  // A ring of the given radius, with width as half its thickness, cut down to a piece at the
  // front. For the smile that leaves u above 0.635 and v between 0.33 and 0.67.
  auto arc = [&](float radius, float width, float span, float cu) {
    float dm = std::fabs(dist(u, v, cu, 0.5f) - radius) - width;
    float inside = u > cu + radius * 0.45f && std::fabs(v - 0.5f) < span ? 1.0f : 0.0f;
    out = over(Rgba{0.4f, 0.08f, 0.1f, 1}, cover(dm, e) * inside, out);
  };
  if (kind == "smile") {
    eyes(0.66f, 0.07f, kInk);
    arc(0.3f, 0.03f, 0.17f, 0.5f);
  } else if (kind == "cool") {
    // Sunglasses: two dark lenses and the bridge between them.
    for (float ev : {0.35f, 0.65f})
      out = over(kInk, cover(box(u, v, 0.66f, ev, 0.09f, 0.11f, 0.04f), e), out);
    out = over(kInk, cover(segment(u, v, 0.7f, 0.35f, 0.7f, 0.65f, 0.02f), e), out);
    arc(0.3f, 0.025f, 0.12f, 0.5f);
  } else if (kind == "angry") {
    eyes(0.62f, 0.06f, kInk);
    out = over(kInk, cover(segment(u, v, 0.78f, 0.26f, 0.7f, 0.44f, 0.025f), e), out);
    out = over(kInk, cover(segment(u, v, 0.78f, 0.74f, 0.7f, 0.56f, 0.025f), e), out);
    out = over(Rgba{0.4f, 0.08f, 0.1f, 1},
               cover(segment(u, v, 0.84f, 0.38f, 0.84f, 0.62f, 0.025f), e), out);
  } else if (kind == "wink") {
    out = over(kInk, cover(dist(u, v, 0.66f, 0.36f) - 0.07f, e), out);
    out = over(kInk, cover(segment(u, v, 0.66f, 0.56f, 0.66f, 0.72f, 0.02f), e), out);
    arc(0.3f, 0.03f, 0.2f, 0.5f);
  } else if (kind == "surprised") {
    // The whites go first, or they would hide the pupils.
    eyes(0.64f, 0.08f, kWhite);
    eyes(0.66f, 0.04f, kInk);
    out = over(Rgba{0.35f, 0.06f, 0.08f, 1}, cover(dist(u, v, 0.84f, 0.5f) - 0.06f, e), out);
  } else if (kind == "cat") {
    eyes(0.64f, 0.06f, Rgba{0.2f, 0.6f, 0.2f, 1});
    out = over(Rgba{0.9f, 0.45f, 0.55f, 1}, cover(dist(u, v, 0.8f, 0.5f) - 0.04f, e), out);
    // Two whiskers on each side, ending at u 0.84 and 0.77.
    for (float side : {-1.0f, 1.0f})
      for (float k : {0.0f, 0.07f})
        out = over(
            kInk,
            cover(segment(u, v, 0.78f, 0.5f + side * 0.08f, 0.84f - k, 0.5f + side * 0.32f, 0.008f),
                  e),
            out);
  } else if (kind == "alien") {
    for (float ev : {0.33f, 0.67f}) {
      // Dividing by the half axes turns the ellipse into a unit circle. Multiplying by 0.09 below
      // brings the result back to roughly image units, so that the soft edge keeps its width.
      float de = std::hypot((u - 0.64f) / 0.09f, (v - ev) / 0.14f) - 1;
      out = over(kInk, cover(de * 0.09f, e), out);
    }
    out = over(kInk, cover(segment(u, v, 0.84f, 0.45f, 0.84f, 0.55f, 0.012f), e), out);
  } else if (kind == "skull") {
    eyes(0.6f, 0.09f, kInk);
    out = over(kInk, cover(segment(u, v, 0.76f, 0.47f, 0.76f, 0.53f, 0.025f), e), out);
    // Five strokes, at v 0.36, 0.43, 0.5, 0.57 and 0.64.
    for (float tv = 0.36f; tv < 0.66f; tv += 0.07f)
      out = over(kInk, cover(segment(u, v, 0.82f, tv, 0.9f, tv, 0.008f), e), out);
  }
  return out;
}

// A floor's kind, read once per image rather than compared at every pixel.
enum class Ground { Sand, Grass, Snow, Stone, Menu, Other };
Ground groundKind(const std::string& kind) {
  if (kind == "sand") return Ground::Sand;
  if (kind == "grass") return Ground::Grass;
  if (kind == "snow") return Ground::Snow;
  if (kind == "stone") return Ground::Stone;
  if (kind == "menu") return Ground::Menu;
  return Ground::Other;
}

// A floor texture that repeats without seams (every feature wraps at the edges).
Rgba ground(Ground kind, const engine::Color& c, float u, float v, int x, int y) {
  // Must equal the side of the image that drawShopArt asks for, as wrap folds coordinates at this
  // size.
  const int n = 256;
  // The second remainder handles negatives, which C++ leaves negative: -1 becomes 255.
  auto wrap = [n](int k) { return ((k % n) + n) % n; };
  // Halving the coordinates gives each block of 2 by 2 pixels one grain value.
  float grain = noise01(x / 2, y / 2, 1);
  // Six whole ripples fit across u and the sideways bend makes one whole turn over v, so opposite
  // edges meet. The shade runs from 0.86 to about 1.04.
  if (kind == Ground::Sand) {
    // Ripples across the sand with fine grain.
    float ripple =
        0.5f + 0.5f * std::sin((u * 3 + std::sin(v * 6.2831853f) * 0.15f) * 6.2831853f * 2);
    return tint(c, 0.86f + 0.12f * ripple + 0.06f * grain);
  }
  if (kind == Ground::Grass) {
    // Short blades: darker and lighter strokes scattered on the green.
    float k = 0.9f + 0.08f * grain;
    for (int i = 0; i < 3; ++i) {
      // The hash is taken per cell of 8 by 8 pixels: about one cell in eleven gets a stroke, and h
      // % 8 picks its column. The lowest bit also decides the shade, so odd columns get lighter
      // strokes and even ones darker. Each pass shifts the cells by three rows and uses its own
      // seed.
      uint32_t h = hash(wrap(x) / 8, wrap(y + i * 3) / 8, 7 + i);
      if (h % 11 == 0 && (wrap(x) % 8) == static_cast<int>(h % 8)) k *= (h & 1) ? 1.2f : 0.75f;
    }
    return tint(c, k);
  }
  if (kind == Ground::Snow) {
    float k = 0.95f + 0.05f * grain;
    if (hash(x / 3, y / 3, 3) % 61 == 0) k = 0.82f;  // footprints of small birds
    return tint(c, k);
  }
  if (kind == Ground::Stone) {
    // Paving stones: rows offset by half a stone, dark joints.
    const int sw = 64, sh = 42;
    int row = y / sh;
    // Odd rows move by 32 pixels. At x 40, y 50 the row is 1 and the column (40 + 32) / 64 = 1,
    // and the pixel lies 8 from both joints, so it is stone.
    int col = (x + (row % 2) * sw / 2) / sw;
    int ju = (x + (row % 2) * sw / 2) % sw, jv = y % sh;
    bool joint = ju < 3 || jv < 3;
    float k = joint ? 0.55f : 0.85f + 0.2f * noise01(wrap(col), row % 6, 5) + 0.05f * grain;
    return tint(c, k);
  }
  // The pattern repeats each 0.25 of u + v. Crossing the image adds 1, exactly four repeats, so
  // the bands continue over the edges.
  if (kind == Ground::Menu) {
    // Diagonal bands for the menu's backdrop.
    float band = std::fmod(u + v, 0.25f) < 0.125f ? 1.0f : 0.9f;
    return tint(c, band * (0.97f + 0.03f * grain));
  }
  return tint(c, 1);
}

// The look's colour fills the coin, lock and panels, but on the check it is the tick, over a disc
// that stays green.
Rgba piece(const std::string& shape, const engine::Color& c, float u, float v, float e) {
  if (shape == "check") {
    Rgba out = over(Rgba{0.1f, 0.55f, 0.2f, 1}, cover(dist(u, v, 0.5f, 0.5f) - 0.46f, e), kNone);
    // The smaller of two distances joins the strokes into one figure, so their shared corner is
    // not blended twice.
    float d = std::min(segment(u, v, 0.25f, 0.52f, 0.43f, 0.32f, 0.07f),
                       segment(u, v, 0.43f, 0.32f, 0.76f, 0.7f, 0.07f));
    return over(tint(c, 1), cover(d, e), out);
  }
  if (shape == "coin") {
    float d = dist(u, v, 0.5f, 0.5f) - 0.46f;
    Rgba out = over(Rgba{0.75f, 0.5f, 0.05f, 1}, cover(d, e), kNone);
    // Adding 0.07 shrinks the disc from radius 0.46 to 0.39, which leaves the darker rim showing.
    out = over(tint(c, 1), cover(d + 0.07f, e), out);
    return over(Rgba{0.8f, 0.55f, 0.05f, 1}, cover(box(u, v, 0.5f, 0.5f, 0.06f, 0.22f, 0.03f), e),
                out);
  }
  if (shape == "lock") {
    float shackle = std::fabs(dist(u, v, 0.5f, 0.58f) - 0.2f) - 0.05f;
    // Keeps only the upper half of the ring, as a distance of 1 counts as far outside. The body
    // reaches up to v 0.6 and hides the cut at 0.58.
    if (v < 0.58f) shackle = 1;
    Rgba out = over(tint(c, 0.8f), cover(shackle, e), kNone);
    out = over(tint(c, 1), cover(box(u, v, 0.5f, 0.36f, 0.32f, 0.24f, 0.06f), e), out);
    return over(kInk, cover(dist(u, v, 0.5f, 0.38f) - 0.06f, e), out);
  }
  // tab, card, button, lock_cover: rounded panels with a lighter top edge.
  float radius = shape == "tab" ? 0.22f : 0.12f;
  float d = box(u, v, 0.5f, 0.5f, 0.48f, 0.48f, radius);
  Rgba fill = v > 0.86f && shape != "lock_cover" ? tint(c, 1.15f) : tint(c, 1);
  // Tested after the highlight so that the dark rim also runs along the lighter top.
  if (d > -0.03f) fill = tint(c, 0.7f);
  return over(fill, cover(d, e), kNone);
}

bool oneOf(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

}  // namespace

SDL_Surface* drawShopArt(const engine::SpriteLook& look) {
  const std::string& shape = look.shape;
  const engine::Color c = look.color;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  if (shape.rfind("sticker_", 0) == 0) {
    std::string kind = shape.substr(8);
    // sticker would draw a bare face for an unknown kind, so the name is checked here. Null tells
    // the caller that the shape is not one of these.
    if (!oneOf(kind, {"smile", "cool", "angry", "wink", "surprised", "cat", "alien", "skull"}))
      return nullptr;
    return paint(128, 128,
                 [&](float u, float v, int, int, float e) { return sticker(kind, c, u, v, e); });
  }
  if (shape.rfind("ground_", 0) == 0) {
    std::string kind = shape.substr(7);
    if (!oneOf(kind, {"sand", "grass", "snow", "stone", "menu"})) return nullptr;
    // Looked up once here because the function below runs for all 65536 pixels.
    const Ground which = groundKind(kind);
    return paint(256, 256, [&](float u, float v, int x, int y, float) {
      return ground(which, c, u, v, x, y);
    });
  }
  if (shape == "check" || shape == "coin" || shape == "lock" || shape == "tab" || shape == "card" ||
      shape == "button" || shape == "lock_cover")
    return paint(128, 128,
                 [&](float u, float v, int, int, float e) { return piece(shape, c, u, v, e); });
  return nullptr;
}

}  // namespace platform
