#include "platform/sdl/sprite_cache.h"

#include <cmath>

namespace platform {

namespace {

// Opaque images copy fastest in the window's own format; others keep their alpha.
Uint32 textureFormat(SDL_Renderer* r, bool opaque) {
  if (!opaque) return SDL_PIXELFORMAT_ARGB8888;
  SDL_Window* w = SDL_RenderGetWindow(r);
  Uint32 f = SDL_PIXELFORMAT_UNKNOWN;
  if (w) f = SDL_GetWindowPixelFormat(w);
  bool direct = SDL_BYTESPERPIXEL(f) == 4 && !SDL_ISPIXELFORMAT_INDEXED(f);
  return direct ? f : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

int SpriteCache::turnStep(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double turns = degrees / 360.0;
  long step = std::lround((turns - std::floor(turns)) * kTurnSteps);
  return static_cast<int>(step % kTurnSteps);
}

const SpriteCache::Turned* SpriteCache::turned(const Key& key, SDL_Surface* source, TurnSpec spec) {
  if (const Turned* t = turned_.find(key)) return t;
  spec.degrees = stepDegrees(key.step);
  TurnedImage image = turnImage(source, spec);
  if (!image.pixels) return nullptr;
  ++made_;
  return turned_.insert(key, {std::move(image.pixels), image.opaque});
}

SpriteCache::Drawn SpriteCache::get(int image, SDL_Surface* source, TurnSpec spec, SDL_Color tint) {
  Key key{image, spec.cutWidth, spec.width, spec.height, turnStep(spec.degrees), spec.mirrored};
  TintKey tintKey{key, static_cast<Uint32>(tint.r) << 24 | static_cast<Uint32>(tint.g) << 16 |
                           static_cast<Uint32>(tint.b) << 8 | tint.a};
  if (Entry* e = tinted_.find(tintKey)) return {e->texture.get(), e->width, e->height, e->opaque};
  const Turned* t = turned(key, source, spec);
  if (!t) return {};
  SDL_Surface* s = t->pixels.get();
  const bool opaque = t->opaque && tint.a == 255;
  OwnedTexture texture(SDL_CreateTexture(renderer_, textureFormat(renderer_, opaque),
                                         SDL_TEXTUREACCESS_STATIC, s->w, s->h));
  if (!texture) return {};
  // The tint as SDL modulates: each channel times the tint's, over 255.
  OwnedSurface tinted(SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!tinted) return {};
  for (int y = 0; y < s->h; ++y) {
    const auto* from =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(tinted->pixels) + y * tinted->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = from[x];
      auto ch = [&](int shift, Uint8 k) { return (((p >> shift) & 0xff) * k / 255) << shift; };
      to[x] = ch(24, tint.a) | ch(16, tint.r) | ch(8, tint.g) | ch(0, tint.b);
    }
  }
  Uint32 format = 0;
  SDL_QueryTexture(texture.get(), &format, nullptr, nullptr, nullptr);
  if (format != SDL_PIXELFORMAT_ARGB8888) {
    tinted.reset(SDL_ConvertSurfaceFormat(tinted.get(), format, 0));
    if (!tinted) return {};
  }
  SDL_UpdateTexture(texture.get(), nullptr, tinted->pixels, tinted->pitch);
  SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  ++tinted_n_;
  Entry* e = tinted_.insert(tintKey, {std::move(texture), s->w, s->h, opaque});
  if (!e) return {};
  return {e->texture.get(), e->width, e->height, e->opaque};
}

}  // namespace platform
