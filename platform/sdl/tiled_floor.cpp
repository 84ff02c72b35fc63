#include "platform/sdl/tiled_floor.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int wrap(int v, int size) { return ((v % size) + size) % size; }

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Draws into `target` with `draw`, then puts the renderer's previous target back.
template <typename Draw>
bool drawInto(SDL_Renderer* r, SDL_Texture* target, Draw draw) {
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, target) != 0) return false;
  draw();
  SDL_SetRenderTarget(r, previous);
  return true;
}

}  // namespace

TiledFloor::~TiledFloor() {
  for (auto& [name, s] : scaled_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  for (auto& [name, l] : laid_)
    if (l.texture) SDL_DestroyTexture(l.texture);
}

SDL_Texture* TiledFloor::scaled(const std::string& name, const FloorTile& tile, int size) {
  Scaled& s = scaled_[name];
  if (s.texture && s.size == size) return s.texture;
  if (s.texture) SDL_DestroyTexture(s.texture);
  s = {};
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size, size);
  if (!t) return nullptr;
  bool drawn = drawInto(renderer_, t, [&] {
    SDL_SetTextureColorMod(tile.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tile.texture, 255);
    SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, tile.texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_BLEND);
  });
  if (!drawn) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  s = {t, size};
  return t;
}

SDL_Texture* TiledFloor::laid(const std::string& name, const FloorTile& tile, int size,
                              SDL_Color color, int width, int height) {
  Laid& l = laid_[name];
  if (l.texture && l.size == size && l.width == width && l.height == height &&
      sameColor(l.color, color))
    return l.texture;
  if (l.texture) SDL_DestroyTexture(l.texture);
  l = {};
  SDL_Texture* one = scaled(name, tile, size);
  if (!one) return nullptr;
  // An opaque floor in the window's format copies without conversion; one with holes keeps
  // its alpha.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  if (tile.opaque && window) format = SDL_GetWindowPixelFormat(window);
  SDL_Texture* t = nullptr;
  if (format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(format))
    t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t)
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                          height);
  if (!t) return nullptr;
  OwnedSurface pixels;
  bool drawn = drawInto(renderer_, t, [&] {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(one, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(one, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(one, 255);
    for (int y = 0; y < height; y += size)
      for (int x = 0; x < width; x += size) {
        SDL_Rect dst{x, y, size, size};
        SDL_RenderCopy(renderer_, one, nullptr, &dst);
      }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Uint32 f = 0;
    if (direct_ && SDL_QueryTexture(t, &f, nullptr, nullptr, nullptr) == 0 &&
        SDL_BYTESPERPIXEL(f) == 4) {
      // Direct copies repeat the first tile, so only it is read back.
      const SDL_Rect first{0, 0, std::min(size, width), std::min(size, height)};
      pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, first.w, first.h, 32, f));
      if (pixels && SDL_RenderReadPixels(renderer_, &first, f, pixels->pixels, pixels->pitch) != 0)
        pixels.reset();
    }
  });
  if (!drawn) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  l = {t, size, width, height, color, std::move(pixels)};
  return t;
}

void TiledFloor::tileByTile(SDL_Texture* tex, const SDL_Rect& clip, int x0, int bottom, int size) {
  // Within the clip the renderer has, if any, which is given back afterwards.
  SDL_Rect outer{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &outer);
  SDL_Rect inner = clip;
  if (clipped && !SDL_IntersectRect(&clip, &outer, &inner)) return;
  SDL_RenderSetClipRect(renderer_, &inner);
  int i0 = (clip.x - x0) / size - 1, i1 = (clip.x + clip.w - x0) / size + 1;
  int j0 = (bottom - clip.y - clip.h) / size - 1, j1 = (bottom - clip.y) / size + 1;
  for (int j = j0; j < j1; ++j)
    for (int i = i0; i < i1; ++i) {
      SDL_Rect dst{x0 + i * size, bottom - (j + 1) * size, size, size};
      SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    }
  SDL_RenderSetClipRect(renderer_, clipped ? &outer : nullptr);
}

SDL_Rect TiledFloor::covered(const SDL_FRect& area, int screenW, int screenH) {
  float vx0 = std::max(area.x, 0.0f), vx1 = std::min(area.x + area.w, static_cast<float>(screenW));
  float vy0 = std::max(area.y, 0.0f), vy1 = std::min(area.y + area.h, static_cast<float>(screenH));
  if (!(vx0 < vx1 && vy0 < vy1)) return {};
  return {static_cast<int>(std::floor(vx0)), static_cast<int>(std::floor(vy0)),
          static_cast<int>(std::ceil(vx1 - std::floor(vx0))),
          static_cast<int>(std::ceil(vy1 - std::floor(vy0)))};
}

TiledFloor::Phase TiledFloor::phase(float size, SDL_FPoint origin) {
  // Whole pixels per tile, so that the tiles copy without scaling.
  const int px = static_cast<int>(std::lround(std::clamp(size, 1.0f, 4096.0f)));
  // Only where the tiles fall matters: tiles counted from far off the screen are counted from
  // a whole number of tiles nearer, so the corner fits an int.
  const auto near = [px](float v) {
    double d = std::round(static_cast<double>(v));
    if (std::fabs(d) > 1 << 20) d = std::fmod(d, px);
    return static_cast<int>(d);
  };
  return {px, near(origin.x), near(origin.y)};
}

void TiledFloor::draw(const std::string& name, const FloorTile& tile, const SDL_FRect& area,
                      float size, SDL_Color color, int screenW, int screenH, SDL_FPoint origin) {
  const SDL_Rect clip = covered(area, screenW, screenH);
  if (clip.w <= 0 || clip.h <= 0 || !tile.texture) return;
  const Phase at = phase(size, origin);
  const int px = at.size, x0 = at.x, bottom = at.bottom;
  bool solid = tile.opaque && color.a == 255;
  // Tiles larger than half the screen are few: copied one by one, they spare a laid texture of
  // several screens' size (the spectator zooms in that far).
  SDL_Texture* t = nullptr;
  if (2 * px <= std::max(screenW, screenH)) t = laid(name, tile, px, color, screenW + px, px);
  if (t) {
    // One row of tiles, copied once per row of the screen's tiles: the source stays small
    // enough to be read from the processor's cache.
    SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, color.a);
    const SDL_Surface* pixels = laid_[name].pixels.get();
    const bool direct = solid && pixels && direct_ && direct_->isOpen();
    const int sx = wrap(clip.x - x0, px), end = clip.y + clip.h;
    if (direct) {
      // The laid row's first tile is the tile as drawn.
      direct_->tile(clip, static_cast<const Uint32*>(pixels->pixels), pixels->pitch, px, sx,
                    wrap(clip.y - bottom, px));
      return;
    }
    for (int y = clip.y; y < end;) {
      int sy = wrap(y - bottom, px), rows = std::min(px - sy, end - y);
      SDL_Rect src{sx, sy, clip.w, rows}, dst{clip.x, y, clip.w, rows};
      SDL_RenderCopy(renderer_, t, &src, &dst);
      y += rows;
    }
    return;
  }
  if (auto l = laid_.find(name); l != laid_.end()) {
    if (l->second.texture) SDL_DestroyTexture(l->second.texture);
    laid_.erase(l);
  }
  t = scaled(name, tile, px);
  if (!t) t = tile.texture;
  SDL_SetTextureBlendMode(t, t != tile.texture && solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t, color.a);
  tileByTile(t, clip, x0, bottom, px);
  if (t == tile.texture) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

}  // namespace platform
