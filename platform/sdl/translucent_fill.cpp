/*
 * Fills rectangles by the cheapest route that fits: opaque ones by a plain fill, translucent ones
 * through the open window surface or else as a copy of a cached texture of the colour. The cache
 * is keyed by colour without alpha, since alpha is set on the texture just before each copy. When
 * no texture can be had, the renderer's own blended fill draws the rectangle.
 */
#include "platform/sdl/translucent_fill.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The fast blend wants the source without an alpha channel and laid out as the target.
Uint32 opaqueFormat(SDL_Renderer* r) {
  SDL_Window* w = SDL_RenderGetWindow(r);
  Uint32 f = SDL_PIXELFORMAT_UNKNOWN;
  if (w) f = SDL_GetWindowPixelFormat(w);
  // An unknown format has zero bytes per pixel, so it also ends at RGB888; either way a pixel
  // takes the four bytes that texture() uploads.
  bool direct =
      SDL_BYTESPERPIXEL(f) == 4 && !SDL_ISPIXELFORMAT_INDEXED(f) && !SDL_ISPIXELFORMAT_ALPHA(f);
  return direct ? f : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888);
}

// Steps of 64 spare a new texture for each small growth: 100 becomes 128.
int roundUp(int v) { return std::min(TranslucentFill::kMaxSide, (v + 63) / 64 * 64); }

}  // namespace

SDL_Texture* TranslucentFill::texture(Uint32 rgb, int width, int height) {
  Entry* e = cache_.find(rgb);
  if (e && e->width >= width && e->height >= height) return e->texture.get();
  // A replacement covers the old size too, so a wide and then a tall rectangle of one colour do
  // not keep evicting each other's texture.
  int w = roundUp(std::max(width, e ? e->width : 0));
  int h = roundUp(std::max(height, e ? e->height : 0));
  OwnedTexture t(
      SDL_CreateTexture(renderer_, opaqueFormat(renderer_), SDL_TEXTUREACCESS_STATIC, w, h));
  if (!t) return nullptr;
  Uint32 format = 0;
  SDL_QueryTexture(t.get(), &format, nullptr, nullptr, nullptr);
  SDL_PixelFormat* pf = SDL_AllocFormat(format);
  if (!pf) return nullptr;
  Uint32 pixel = SDL_MapRGB(pf, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                            static_cast<Uint8>(rgb));
  SDL_FreeFormat(pf);
  std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), pixel);
  SDL_UpdateTexture(t.get(), nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  Entry* kept = cache_.insert(rgb, {std::move(t), w, h});
  return kept ? kept->texture.get() : nullptr;
}

void TranslucentFill::fill(const SDL_Rect& r, SDL_Color c) {
  if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
  if (c.a == 255) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_Texture* t = nullptr;
  // The sides first: their product would overflow for a rectangle far larger than the screen.
  const bool copied = r.w <= kMaxSide && r.h <= kMaxSide && r.w * r.h >= kMinCopyArea;
  if (direct_ && direct_->isOpen()) {
    if (copied) {
      direct_->blendColour(r, c);
    } else {
      direct_->fillBlend(r, c);
    }
    return;
  }
  if (copied)
    t = texture(static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b, r.w, r.h);
  if (!t) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
    return;
  }
  // The texture serves each alpha of its colour, so the modulation left by an earlier fill has to
  // be replaced.
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_Rect src{0, 0, r.w, r.h};
  SDL_RenderCopy(renderer_, t, &src, &r);
}

}  // namespace platform
