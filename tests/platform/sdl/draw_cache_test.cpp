// The caches the painter draws from: their bounds and eviction, turned sprite copies that land
// where SDL's own turn would, and labels that show what they say now, with their dark edge,
// fading as a whole.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_catalogue.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sprite_art.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/turned_image.h"

namespace {

using platform::LruCache;

struct Sized {
  size_t size;
  int* freed;
  Sized(size_t s, int* f) : size(s), freed(f) {}
  Sized(Sized&& o) noexcept : size(o.size), freed(o.freed) { o.freed = nullptr; }
  ~Sized() {
    if (freed) ++*freed;
  }
  size_t bytes() const { return size; }
};

TEST(LruCache, KeepsBothBoundsDroppingTheLeastRecentlyUsedFirst) {
  int freed = 0;
  LruCache<int, Sized> cache(3, 100);
  cache.insert(1, {10, &freed});
  cache.insert(2, {10, &freed});
  cache.insert(3, {10, &freed});
  ASSERT_NE(cache.find(1), nullptr);  // 2 is now the oldest
  cache.insert(4, {10, &freed});      // over the count
  EXPECT_EQ(cache.find(2), nullptr);
  EXPECT_EQ(freed, 1);
  cache.insert(5, {85, &freed});  // over the bytes: 3 and 1 go, oldest first
  EXPECT_EQ(cache.find(3), nullptr);
  EXPECT_EQ(cache.find(1), nullptr);
  EXPECT_NE(cache.find(4), nullptr);
  EXPECT_NE(cache.find(5), nullptr);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.bytes(), 95u);
  EXPECT_EQ(freed, 3);
  // One value larger than the whole bound is refused and pushes nothing out.
  EXPECT_EQ(cache.insert(6, {101, &freed}), nullptr);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(freed, 4);
  // Replacing a key frees the old value and counts the new size only.
  cache.insert(4, {15, &freed});
  EXPECT_EQ(cache.bytes(), 100u);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(freed, 5);
}

TEST(LruCache, EndFrameDropsWhatWentUnusedForThatManyFrames) {
  int freed = 0;
  LruCache<int, Sized> cache(10, 1000);
  cache.insert(1, {1, &freed});
  cache.insert(2, {1, &freed});
  for (int frame = 0; frame < 5; ++frame) {
    ASSERT_NE(cache.find(1), nullptr) << frame;
    cache.endFrame(3);
  }
  EXPECT_NE(cache.find(1), nullptr);
  EXPECT_EQ(cache.find(2), nullptr);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(cache.bytes(), 1u);
}

TEST(TurnStep, RoundsToTheNearestStepOfAWholeTurn) {
  using platform::SpriteCache;
  const double step = 360.0 / SpriteCache::kTurnSteps;
  struct Case {
    double degrees;
    int want;
  };
  const Case cases[] = {{0, 0},
                        {step * 0.49, 0},
                        {step * 0.51, 1},
                        {-step, SpriteCache::kTurnSteps - 1},
                        {360 + 2 * step, 2},
                        {-720 - step * 0.4, 0},
                        {359.9, 0},
                        {std::nan(""), 0},
                        {1e300, 0}};
  for (const Case& c : cases) EXPECT_EQ(SpriteCache::turnStep(c.degrees), c.want) << c.degrees;
}

// An 8 x 4 image, left half red, right half blue, its top row green (y down).
SDL_Surface* quarters() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      Uint32 c = y == 0 ? 0xff00ff00 : x < 4 ? 0xffff0000 : 0xff0000ff;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = c;
    }
  return s;
}

Uint32 pixel(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(TurnImage, ScalesCutsMirrorsAndTurnsLikeTheQuadItStandsFor) {
  platform::OwnedSurface src(quarters());
  struct Case {
    const char* what;
    platform::TurnSpec spec;
    int w, h;
    // Pixels (x, y down) and the colour each must have.
    std::vector<std::tuple<int, int, Uint32>> want;
    bool opaque;
  };
  const Case cases[] = {
      {"as it is",
       {8, 8, 4, 0, false},
       8,
       4,
       {{0, 0, 0xff00ff00}, {1, 2, 0xffff0000}, {6, 3, 0xff0000ff}},
       true},
      {"twice the size",
       {8, 16, 8, 0, false},
       16,
       8,
       {{0, 0, 0xff00ff00}, {2, 6, 0xffff0000}, {13, 7, 0xff0000ff}},
       true},
      {"cut to its left half",
       {4, 4, 4, 0, false},
       4,
       4,
       {{0, 0, 0xff00ff00}, {3, 3, 0xffff0000}},
       true},
      {"mirrored top to bottom",
       {8, 8, 4, 0, true},
       8,
       4,
       {{0, 3, 0xff00ff00}, {1, 0, 0xffff0000}},
       true},
      // A quarter turn counter-clockwise: the top edge goes to the left, the right half up.
      {"a quarter turn",
       {8, 8, 4, 90, false},
       4,
       8,
       {{0, 7, 0xff00ff00}, {2, 1, 0xff0000ff}, {2, 6, 0xffff0000}},
       true},
      {"half a turn", {8, 8, 4, 180, false}, 8, 4, {{7, 3, 0xff00ff00}, {1, 1, 0xff0000ff}}, true},
  };
  for (const Case& c : cases) {
    platform::TurnedImage t = platform::turnImage(src.get(), c.spec);
    ASSERT_TRUE(t.pixels) << c.what;
    EXPECT_EQ(t.pixels->w, c.w) << c.what;
    EXPECT_EQ(t.pixels->h, c.h) << c.what;
    EXPECT_EQ(t.opaque, c.opaque) << c.what;
    for (auto [x, y, colour] : c.want)
      EXPECT_EQ(pixel(t.pixels.get(), x, y), colour) << c.what << " at " << x << "," << y;
  }
  // An eighth of a turn: a larger box, its corners empty, nothing opaque left.
  platform::TurnedImage t = platform::turnImage(src.get(), {8, 8, 4, 45, false});
  ASSERT_TRUE(t.pixels);
  EXPECT_EQ(t.pixels->w, 9);
  EXPECT_EQ(t.pixels->h, 9);
  EXPECT_FALSE(t.opaque);
  EXPECT_EQ(pixel(t.pixels.get(), 0, 0), 0u);
  // Nothing to draw, and boxes past the limit, make no image.
  EXPECT_FALSE(platform::turnImage(src.get(), {8, 0, 4, 0, false}).pixels);
  EXPECT_FALSE(
      platform::turnImage(src.get(), {8, platform::kMaxTurnedSide + 1, 4, 0, false}).pixels);
  EXPECT_FALSE(platform::turnImage(nullptr, {8, 8, 4, 0, false}).pixels);
  // Boxes too large for an int, and a turn that is not a number.
  EXPECT_FALSE(platform::turnImage(src.get(), {8, INT_MAX, INT_MAX, 0, false}).pixels);
  EXPECT_FALSE(platform::turnImage(src.get(), {8, INT_MAX, 4, 90, false}).pixels);
  EXPECT_FALSE(platform::turnImage(src.get(), {8, 8, 4, NAN, false}).pixels);
}

// A software renderer onto an off-screen 160 x 90 surface.
struct SurfaceRendererTest : ::testing::Test {
  static constexpr int kW = 160, kH = 90;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }
  void clear(SDL_Color c) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer);
  }
  // Largest difference of any channel over the frame.
  static int difference(SDL_Surface* a, SDL_Surface* b) {
    int most = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) {
        Uint32 p = pixel(a, x, y), q = pixel(b, x, y);
        for (int shift : {0, 8, 16})
          most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xff) -
                                         static_cast<int>((q >> shift) & 0xff)));
      }
    return most;
  }
};

TEST_F(SurfaceRendererTest,
       SpriteCacheHitsOnTheSameSpecMakesANewTextureForANewTintAndStaysBounded) {
  platform::OwnedSurface src(quarters());
  constexpr size_t kBytes = size_t{1} << 20;
  platform::SpriteCache cache(renderer, 8, kBytes);
  const SDL_Color white{255, 255, 255, 255}, red{255, 0, 0, 128};
  auto a = cache.get(0, src.get(), {8, 30, 20, 10, false}, white);
  ASSERT_NE(a.texture, nullptr);
  // The same step (a fraction of one away) is the same copy.
  auto b = cache.get(0, src.get(), {8, 30, 20, 10.3, false}, white);
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_EQ(cache.made(), 1);
  // A new tint is a new texture from the same turn.
  auto c = cache.get(0, src.get(), {8, 30, 20, 10, false}, red);
  EXPECT_NE(c.texture, a.texture);
  EXPECT_FALSE(c.opaque);
  EXPECT_EQ(cache.made(), 1);
  EXPECT_EQ(cache.tinted(), 2);
  // Many sizes: never past the bounds.
  for (int size = 10; size < 40; ++size) {
    EXPECT_NE(cache.get(0, src.get(), {8, size, size, 33, false}, white).texture, nullptr);
    EXPECT_LE(cache.size(), 8u);
    EXPECT_LE(cache.turnedSize(), 4u);
    EXPECT_LE(cache.bytes(), kBytes * 3 / 2);
  }
  // Unused copies go at the end of a frame once unused long enough.
  cache.endFrame(1);
  cache.endFrame(1);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.turnedSize(), 0u);
}

TEST_F(SurfaceRendererTest, ALabelIsItsCurrentTextWithADarkEdgeAndFadesAsAWhole) {
  auto painter = std::make_unique<platform::Painter>(
      renderer, engine::SpriteCatalogue::parse(R"({"sprites": {}})"), "/nonexistent");
  ASSERT_TRUE(painter->text().ready()) << "install fonts-wqy-microhei (scripts/setup)";
  const SDL_Color bg{200, 180, 90, 255};
  auto frame = [&](const std::string& text, engine::Color color, int outline) {
    engine::DrawList list;
    list.view.screenWidth = kW;
    list.view.screenHeight = kH;
    list.view.background = {bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1};
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Text;
    c.text = text;
    c.fontSize = 20;
    c.color = color;
    c.outline = outline;
    c.box = {10, 10, 140, 60};
    list.commands.push_back(c);
    painter->draw(list);
    return platform::OwnedSurface(platform::readPixels(renderer));
  };
  auto channel = [](Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xff); };
  auto offBackground = [&](Uint32 p) {
    return std::abs(channel(p, 16) - bg.r) + std::abs(channel(p, 8) - bg.g) +
           std::abs(channel(p, 0) - bg.b);
  };

  // The glyphs alone, then with an edge 2 pixels wide: around every glyph pixel the edge is
  // dark, and past its reach the background is untouched.
  const engine::Color colour{1, 1, 1, 1};
  platform::OwnedSurface bare = frame("Il 42", colour, 0);
  platform::OwnedSurface edged = frame("Il 42", colour, 2);
  ASSERT_TRUE(bare && edged);
  std::vector<int> reach(static_cast<size_t>(kW * kH), 99);  // pixels to the nearest glyph pixel
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (offBackground(pixel(bare.get(), x, y)) < 60) continue;
      for (int v = std::max(0, y - 6); v < std::min(kH, y + 7); ++v)
        for (int u = std::max(0, x - 6); u < std::min(kW, x + 7); ++u) {
          int& r = reach[static_cast<size_t>(v * kW + u)];
          r = std::min(r, std::max(std::abs(u - x), std::abs(v - y)));
        }
    }
  int ring = 0, darkRing = 0, far = 0, farTouched = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int r = reach[static_cast<size_t>(y * kW + x)];
      const Uint32 p = pixel(edged.get(), x, y);
      if (r == 1) {
        ++ring;
        darkRing += channel(p, 16) + channel(p, 8) + channel(p, 0) < (bg.r + bg.g + bg.b) / 2;
      }
      if (r >= 4 && r < 99) {
        ++far;
        farTouched += offBackground(p) > 9;
      }
    }
  ASSERT_GT(ring, 40);
  EXPECT_GT(darkRing, ring * 9 / 10) << "the edge around the glyphs is dark";
  EXPECT_EQ(farTouched, 0) << "of " << far << " pixels past the edge's reach";

  // Faded to half, the label is the opaque one blended at half over the floor, edge and all,
  // from the same texture: a fading label costs one texture, not one per step.
  const int64_t made = painter->text().made();
  platform::OwnedSurface half = frame("Il 42", {1, 1, 1, 0.5f}, 2);
  EXPECT_EQ(painter->text().made(), made);
  int worst = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int shift : {0, 8, 16}) {
        const int b = shift == 16 ? bg.r : shift == 8 ? bg.g : bg.b;
        const int expected = (channel(pixel(edged.get(), x, y), shift) + b + 1) / 2;
        worst = std::max(worst, std::abs(channel(pixel(half.get(), x, y), shift) - expected));
      }
  EXPECT_LE(worst, 3);

  // A changed text shows the new text, not the old texture; the old one goes once unused.
  platform::OwnedSurface changed = frame("Il 43", colour, 2);
  EXPECT_GT(difference(edged.get(), changed.get()), 60);
  platform::OwnedSurface recoloured = frame("Il 43", {1, 0.2f, 0.2f, 1}, 2);
  EXPECT_GT(difference(changed.get(), recoloured.get()), 60);
  for (int i = 0; i < 130; ++i) frame("Il 44", colour, 0);
  EXPECT_EQ(painter->text().size(), 1u);
  // Its glyphs were needed only to make the texture.
  EXPECT_EQ(painter->text().layouts(), 0u);
}

TEST_F(SurfaceRendererTest, TextCacheStaysWithinItsBoundsAndRefusesTextLargerThanThem) {
  platform::TextCache text(renderer, platform::kDefaultFontFile, {8, 64 << 10, 4, 64 << 10});
  ASSERT_TRUE(text.ready());
  for (int i = 0; i < 40; ++i) {
    auto r = text.get("label " + std::to_string(i), 14, 0, engine::TextAlign::Left,
                      {{255, 255, 255, 255}, i % 3});
    EXPECT_NE(r.texture, nullptr) << i;
    EXPECT_LE(text.size(), 8u);
    EXPECT_LE(text.layouts(), 4u);
    EXPECT_LE(text.bytes(), size_t{64} << 10);
    EXPECT_LE(text.layoutBytes(), size_t{64} << 10);
  }
  // Over 64 KiB as one texture: not drawn, and nothing kept for it.
  size_t before = text.size();
  auto big = text.get(std::string(200, 'W'), 60, 0, engine::TextAlign::Left);
  EXPECT_EQ(big.texture, nullptr);
  EXPECT_LE(text.size(), before);
  EXPECT_LE(text.bytes(), size_t{64} << 10);
}

// Glyphs too large for the layout bound but whose texture fits its own bound are laid out for
// that one texture and still drawn.
TEST_F(SurfaceRendererTest, TextCacheDrawsTextWhoseGlyphsAloneAreTooLargeToKeep) {
  platform::TextCache text(renderer, platform::kDefaultFontFile, {8, 1 << 20, 4, 1 << 10});
  ASSERT_TRUE(text.ready());
  auto r = text.get("a label wider than a kilobyte of glyphs", 20, 0, engine::TextAlign::Left);
  EXPECT_NE(r.texture, nullptr);
  EXPECT_EQ(text.layouts(), 0u);
  EXPECT_EQ(text.size(), 1u);
}

// A large tinted sprite is drawn as its middle of one alpha plus four blended bands: the frame
// must be the one a single tinted blend of the whole image gives, opaque tint or translucent.
TEST_F(SurfaceRendererTest, ALargeSpriteSplitAroundItsMiddleLooksAsOneBlend) {
  const char* catalogue = R"({"sprites": {"box": {"size": [1, 1], "shape": "crate"}}})";
  auto painter = std::make_unique<platform::Painter>(
      renderer, engine::SpriteCatalogue::parse(catalogue), "/nonexistent");
  platform::OwnedSurface art(platform::drawStandInArt(painter->catalogue().look("box")));
  ASSERT_TRUE(art);
  ASSERT_GE(art->w * art->h, platform::SpriteCache::kSplitArea);
  platform::OwnedSurface argb(SDL_ConvertSurfaceFormat(art.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  platform::OwnedTexture t(SDL_CreateTextureFromSurface(renderer, art.get()));
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  const SDL_Color bg{30, 60, 90, 255};
  for (SDL_Color tint : {SDL_Color{128, 204, 255, 255}, SDL_Color{255, 230, 100, 179}}) {
    {
      platform::SpriteCache probe(renderer);
      auto d = probe.get(0, argb.get(), {art->w, art->w, art->h, 0, false}, tint);
      ASSERT_NE(d.middle, nullptr) << "the crate has no middle worth splitting off";
    }
    engine::DrawList list;
    list.view.screenWidth = kW;
    list.view.screenHeight = kH;
    list.view.background = {bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1};
    engine::DrawCommand c;
    c.image = "box";
    c.size = {static_cast<float>(art->w), static_cast<float>(art->h)};
    c.centre = {80, 45};
    c.color = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f};
    list.commands.push_back(c);
    painter->draw(list);
    platform::OwnedSurface shown(platform::readPixels(renderer));
    ASSERT_TRUE(shown);

    SDL_SetTextureColorMod(t.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t.get(), tint.a);
    clear(bg);
    SDL_Rect at{80 - art->w / 2, kH - 45 - art->h / 2, art->w, art->h};
    SDL_RenderCopy(renderer, t.get(), nullptr, &at);
    platform::OwnedSurface reference(platform::readPixels(renderer));
    ASSERT_TRUE(reference);
    EXPECT_LE(difference(shown.get(), reference.get()), 3) << "alpha " << int(tint.a);
  }
}

// Translucent rectangles and discs go through copies and bands: the frame must be the one
// SDL's own translucent fill of the same pixels gives.
TEST_F(SurfaceRendererTest, TranslucentRectanglesAndDiscsLookAsSdlsOwnFill) {
  platform::Painter painter(renderer, engine::SpriteCatalogue::parse(R"({"sprites": {}})"),
                            "/nonexistent");
  const SDL_Color bg{200, 120, 40, 255};
  struct Case {
    float radius, rim;  // a disc when the radius is positive, else a rectangle
    float alpha;
  };
  const Case cases[] = {
      {40, 0, 0.17f}, {40, 5, 0.35f}, {30, 0, 0.56f}, {0, 0, 0.55f}, {0, 0, 0.9f}};
  for (const Case& k : cases) {
    engine::DrawList list;
    list.view.screenWidth = kW;
    list.view.screenHeight = kH;
    list.view.background = {bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1};
    engine::DrawCommand c;
    c.color = {0.3f, 0.9f, 1, k.alpha};
    c.centre = {80.3f, 44.6f};
    if (k.radius > 0) {
      c.kind = engine::DrawCommand::Kind::Circle;
      c.radius = k.radius;
      c.rim = k.rim;
    } else {
      c.size = {120, 50};
    }
    list.commands.push_back(c);
    painter.draw(list);
    platform::OwnedSurface shown(platform::readPixels(renderer));
    ASSERT_TRUE(shown);

    // The same pixels, filled by SDL: a row at a time for a disc, at once for the rectangle.
    clear(bg);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_Color col{77, 230, 255, static_cast<Uint8>(std::lround(k.alpha * 255))};
    SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
    float cx = 80.3f, cy = kH - 44.6f;
    if (k.radius > 0) {
      float r = k.radius, inner = k.rim > 0 ? r - k.rim : 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d2 = dx * dx + dy * dy;
          if (d2 <= r * r && d2 >= inner * inner) SDL_RenderDrawPoint(renderer, x, y);
        }
    } else {
      SDL_Rect r{static_cast<int>(cx - 60), static_cast<int>(cy - 25), 120, 50};
      SDL_RenderFillRect(renderer, &r);
    }
    platform::OwnedSurface reference(platform::readPixels(renderer));
    ASSERT_TRUE(reference);
    // A pixel whose centre lies on the edge may go either way; count only clear differences.
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Uint32 p = pixel(shown.get(), x, y), q = pixel(reference.get(), x, y);
        for (int shift : {0, 8, 16})
          if (std::abs(static_cast<int>((p >> shift) & 0xff) -
                       static_cast<int>((q >> shift) & 0xff)) > 3) {
            ++wrong;
            break;
          }
      }
    EXPECT_LE(wrong, 4) << "radius " << k.radius << " rim " << k.rim << " alpha " << k.alpha;
  }
}

// Commands far off the screen or with a NaN or an infinity in them: no int conversion may
// overflow (the sanitizers abort on one), a NaN draws nothing, and what reaches the screen
// from far away still covers it.
TEST_F(SurfaceRendererTest, CommandsWithHugeOrNonFiniteNumbersDrawSafely) {
  const char* catalogue =
      R"({"sprites": {"box": {"size": [1, 1], "shape": "crate"},
                      "sand": {"shape": "tiles", "tile": 1}}})";
  platform::Painter painter(renderer, engine::SpriteCatalogue::parse(catalogue), "/nonexistent");
  using Kind = engine::DrawCommand::Kind;
  constexpr float kNaN = NAN, kInf = INFINITY, kHuge = 1e12f;
  struct Case {
    const char* what;
    Kind kind;
    const char* image;
    engine::Vec2 centre, size;
    float angle, radius, tile, boxWidth;
    float alpha;
    // 1: the middle pixel is drawn over; 0: it keeps the background; -1: either (SDL itself
    // scales and turns a sprite too large to copy, and may give up on it)
    int covers;
  };
  const Case cases[] = {
      {"huge rectangle", Kind::Quad, "", {80, 45}, {kHuge, kHuge}, 0, 0, 0, 0, 1, 1},
      {"huge translucent rectangle", Kind::Quad, "", {80, 45}, {kHuge, 3e9f}, 0, 0, 0, 0, 0.5f, 1},
      {"rectangle far left", Kind::Quad, "", {-kHuge, 45}, {10, 10}, 0, 0, 0, 0, 1, 0},
      {"NaN rectangle", Kind::Quad, "", {kNaN, 45}, {10, 10}, 0, 0, 0, 0, 1, 0},
      {"huge sprite", Kind::Quad, "box", {80, 45}, {kHuge, kHuge}, 30, 0, 0, 0, 1, -1},
      {"sprite at 2^32 pixels", Kind::Quad, "box", {80, 45}, {4294967400.f, 20}, 0, 0, 0, 0, 1, -1},
      {"sprite turned by NaN", Kind::Quad, "box", {80, 45}, {20, 20}, kNaN, 0, 0, 0, 1, 0},
      {"sprite turned by infinity", Kind::Quad, "box", {80, 45}, {20, 20}, kInf, 0, 0, 0, 1, 0},
      {"huge floor",
       Kind::Quad,
       "sand",
       {kHuge, -kHuge},
       {3 * kHuge, 3 * kHuge},
       0,
       0,
       16,
       0,
       1,
       1},
      {"floor of huge tiles", Kind::Quad, "sand", {80, 45}, {400, 400}, 0, 0, kHuge, 0, 1, 1},
      {"huge disc", Kind::Circle, "", {80, 45}, {}, 0, kHuge, 0, 0, 1, 1},
      {"huge translucent disc", Kind::Circle, "", {80, 45}, {}, 0, kHuge, 0, 0, 0.5f, 1},
      {"disc at NaN", Kind::Circle, "", {80, kNaN}, {}, 0, 10, 0, 0, 1, 0},
      {"disc of NaN radius", Kind::Circle, "", {80, 45}, {}, 0, kNaN, 0, 0, 1, 0},
      {"disc of infinite radius", Kind::Circle, "", {80, 45}, {}, 0, kInf, 0, 0, 1, 0},
      {"label far off", Kind::Text, "", {}, {}, 0, 0, 0, kHuge, 1, 0},
      {"label of NaN width", Kind::Text, "", {}, {}, 0, 0, 0, kNaN, 1, 0},
  };
  const SDL_Color bg{10, 20, 30, 255};
  for (const Case& k : cases) {
    engine::DrawList list;
    list.view.screenWidth = kW;
    list.view.screenHeight = kH;
    list.view.background = {bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1};
    engine::DrawCommand c;
    c.kind = k.kind;
    c.image = k.image;
    c.centre = k.centre;
    c.size = k.size;
    c.angle = k.angle;
    c.radius = k.radius;
    c.tile = k.tile;
    c.color = {1, 1, 1, k.alpha};
    if (k.kind == Kind::Text) {
      c.text = "far";
      c.fontSize = 12;
      c.box = {-kHuge, 10, k.boxWidth, 20};
    }
    list.commands.push_back(c);
    painter.draw(list);
    platform::OwnedSurface shown(platform::readPixels(renderer));
    ASSERT_TRUE(shown);
    const bool background = (pixel(shown.get(), kW / 2, kH / 2) & 0xffffff) ==
                            (Uint32{bg.r} << 16 | Uint32{bg.g} << 8 | bg.b);
    if (k.covers >= 0) {
      EXPECT_EQ(background, k.covers == 0) << k.what;
    }
  }
}

// An opaque floor over the list's whole screen stands in for the clear, but only when that
// screen is the whole output: a list a frame behind a resize still clears the rest.
TEST_F(SurfaceRendererTest, AFloorSmallerThanTheOutputStillLeavesTheRestCleared) {
  const char* catalogue = R"({"sprites": {"sand": {"shape": "tiles", "tile": 1}}})";
  platform::Painter painter(renderer, engine::SpriteCatalogue::parse(catalogue), "/nonexistent");
  auto frame = [&](int w, int h, engine::Color background) {
    engine::DrawList list;
    list.view.screenWidth = static_cast<float>(w);
    list.view.screenHeight = static_cast<float>(h);
    list.view.background = background;
    engine::DrawCommand floor;
    floor.image = "sand";
    floor.tile = 16;
    floor.size = {static_cast<float>(w) + 40, static_cast<float>(h) + 40};
    floor.centre = {static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    list.commands.push_back(floor);
    painter.draw(list);
    return platform::OwnedSurface(platform::readPixels(renderer));
  };
  frame(kW, kH, {1, 0, 0, 1});  // the whole output: the floor covers it all
  platform::OwnedSurface shot = frame(kW / 2, kH / 2, {0, 0, 1, 1});
  ASSERT_TRUE(shot);
  EXPECT_EQ(pixel(shot.get(), kW - 5, kH - 5) & 0xffffff, 0x0000ffu);
  EXPECT_NE(pixel(shot.get(), 5, 5) & 0xffffff, 0x0000ffu);  // the floor
}

}  // namespace
