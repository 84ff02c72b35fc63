// The window surface's own blends against SDL's software renderer doing the same on a surface of
// the same format: every pixel must match exactly, or a frame written one way and repainted the
// other would show seams. The width is not a multiple of four, so the vector loops and the
// pixel-at-a-time ends both run.
#include "platform/sdl/window_surface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdl/sdl_owned.h"

namespace {

constexpr int kW = 37, kH = 5;

Uint32 at(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Pixels of every kind: each channel across its range, alpha 0 and 255 among them.
platform::OwnedSurface noise(Uint32 format, uint32_t seed) {
  platform::OwnedSurface s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      seed = seed * 1664525u + 1013904223u;
      Uint32 p = seed;
      if (x % 7 == 0) p &= 0x00ffffffu;
      if (x % 7 == 1) p |= 0xff000000u;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = p;
    }
  return s;
}

// `dst` with SDL's renderer drawing on it, and a copy of it that `ours` writes into.
void expectSame(Uint32 format, const std::string& what,
                const std::function<void(SDL_Renderer*)>& sdl,
                const std::function<void(Uint32*, int, Uint32)>& ours) {
  platform::OwnedSurface theirs = noise(format, 7);
  platform::OwnedSurface mine = noise(format, 7);
  // The destination's unused byte is whatever SDL leaves there; start both from SDL's own view.
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(theirs.get());
  ASSERT_NE(r, nullptr);
  sdl(r);
  SDL_RenderFlush(r);
  SDL_DestroyRenderer(r);
  ours(static_cast<Uint32*>(mine->pixels), mine->pitch, mine->format->Amask);
  int wrong = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Uint32 keep = mine->format->Amask ? 0xffffffffu : 0x00ffffffu;
      if ((at(theirs.get(), x, y) & keep) != (at(mine.get(), x, y) & keep) && wrong++ < 3)
        ADD_FAILURE() << what << " at " << x << "," << y << ": SDL " << std::hex
                      << at(theirs.get(), x, y) << ", ours " << at(mine.get(), x, y);
    }
  EXPECT_EQ(wrong, 0) << what;
}

// SDL's renderer blending `s` over the whole target, faded by `alpha`.
void copyBlended(SDL_Renderer* r, SDL_Surface* s, Uint8 alpha) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(t, alpha);
  SDL_RenderCopy(r, t, nullptr, nullptr);
  SDL_DestroyTexture(t);
}

struct Target {
  const char* name;
  Uint32 format;
};
constexpr Target kTargets[] = {{"XRGB", SDL_PIXELFORMAT_RGB888},
                               {"ARGB", SDL_PIXELFORMAT_ARGB8888}};
constexpr Uint8 kAlphas[] = {1, 63, 127, 128, 129, 200, 254};

TEST(WindowSurfaceTest, TranslucentFillsAndOpaqueImagesBlendAsSdlBlendsThem) {
  platform::OwnedSurface image = noise(SDL_PIXELFORMAT_RGB888, 99);
  for (const Target& target : kTargets)
    for (Uint8 a : kAlphas) {
      const SDL_Color c{200, 31, 77, a};
      const std::string what = std::string(target.name) + " alpha " + std::to_string(a);
      expectSame(
          target.format, "fill, " + what,
          [&](SDL_Renderer* r) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(r, nullptr);
          },
          [&](Uint32* p, int pitch, Uint32 mask) {
            platform::WindowSurface::fillBlend(p, pitch, kW, kH, c, mask);
          });
      platform::OwnedSurface one(
          SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888));
      SDL_FillRect(one.get(), nullptr, SDL_MapRGB(one->format, c.r, c.g, c.b));
      expectSame(
          target.format, "colour, " + what, [&](SDL_Renderer* r) { copyBlended(r, one.get(), a); },
          [&](Uint32* p, int pitch, Uint32 mask) {
            platform::WindowSurface::blendColour(p, pitch, kW, kH, c, mask);
          });
      expectSame(
          target.format, "image, " + what, [&](SDL_Renderer* r) { copyBlended(r, image.get(), a); },
          [&](Uint32* p, int pitch, Uint32 mask) {
            platform::WindowSurface::blendImage(p, pitch, static_cast<Uint32*>(image->pixels),
                                                image->pitch, kW, kH, a, mask);
          });
    }
}

TEST(WindowSurfaceTest, ImagesWithTheirOwnAlphaBlendAsSdlBlendsThem) {
  platform::OwnedSurface image = noise(SDL_PIXELFORMAT_ARGB8888, 12345);
  const auto* src = static_cast<const Uint32*>(image->pixels);
  for (const Target& target : kTargets)
    expectSame(
        target.format, std::string("by its alpha, ") + target.name,
        [&](SDL_Renderer* r) { copyBlended(r, image.get(), 255); },
        [&](Uint32* p, int pitch, Uint32) {
          platform::WindowSurface::blendPixels(p, pitch, src, image->pitch, kW, kH);
        });
  // Faded as a whole: onto XRGB only (the surface leaves ARGB to SDL).
  for (Uint8 a : kAlphas)
    expectSame(
        SDL_PIXELFORMAT_RGB888, "faded " + std::to_string(a),
        [&](SDL_Renderer* r) { copyBlended(r, image.get(), a); },
        [&](Uint32* p, int pitch, Uint32) {
          platform::WindowSurface::fadePixels(p, pitch, src, image->pitch, kW, kH, a);
        });
}

}  // namespace
