#include "platform/sdl/sprite_cache.h"

#include <algorithm>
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

struct Middle {
  SDL_Rect rect{};
  Uint8 alpha = 0;
};

// The widest middle of one alpha: the smallest margin m such that every pixel of the rectangle
// m pixels in from each edge has the centre pixel's alpha, or an empty rectangle when that
// alpha is 0 or no margin short of the centre gives one.
Middle uniformMiddle(const SDL_Surface* s) {
  auto at = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  };
  const Uint32 alpha = at(s->w / 2, s->h / 2) >> 24;
  auto uniformInside = [&](int m) {
    for (int y = m; y < s->h - m; ++y)
      for (int x = m; x < s->w - m; ++x)
        if ((at(x, y) >> 24) != alpha) return false;
    return true;
  };
  int lo = 0, hi = (std::min(s->w, s->h) - 1) / 2;  // hi: a margin that leaves a sliver
  if (alpha == 0 || !uniformInside(hi)) return {};
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (uniformInside(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return {{lo, lo, s->w - 2 * lo, s->h - 2 * lo}, static_cast<Uint8>(alpha)};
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
  if (Entry* e = tinted_.find(tintKey)) return e->drawn();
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
  Entry entry{nullptr, s->w, s->h, opaque, nullptr, {}, 0, nullptr, nullptr};
  if (!opaque && s->w * s->h >= kSplitArea) {
    Middle m = uniformMiddle(tinted.get());
    const SDL_Rect& r = m.rect;
    // Worth a second texture only when it spares blending most of the copy.
    if (r.w * r.h * 2 >= s->w * s->h) {
      OwnedSurface part(SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888));
      OwnedTexture middle(SDL_CreateTexture(renderer_, textureFormat(renderer_, true),
                                            SDL_TEXTUREACCESS_STATIC, r.w, r.h));
      if (part && middle) {
        // The colours without their alpha: the texture's alpha modulation carries it.
        for (int y = 0; y < r.h; ++y) {
          const auto* from = reinterpret_cast<const Uint32*>(
              static_cast<const Uint8*>(tinted->pixels) + (y + r.y) * tinted->pitch);
          auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(part->pixels) + y * part->pitch);
          for (int x = 0; x < r.w; ++x) to[x] = from[x + r.x] | 0xff000000u;
        }
        Uint32 f = 0;
        SDL_QueryTexture(middle.get(), &f, nullptr, nullptr, nullptr);
        if (f != SDL_PIXELFORMAT_ARGB8888) part.reset(SDL_ConvertSurfaceFormat(part.get(), f, 0));
        if (part) {
          SDL_UpdateTexture(middle.get(), nullptr, part->pixels, part->pitch);
          // A copy blended by its alpha modulation is the fast blend; an opaque one is a copy.
          SDL_SetTextureBlendMode(middle.get(),
                                  m.alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          SDL_SetTextureAlphaMod(middle.get(), m.alpha);
          entry.middle = std::move(middle);
          entry.middleRect = r;
          entry.middleAlpha = m.alpha;
          if (keepPixels_) entry.middlePixels = std::move(part);
        }
      }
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
  entry.texture = std::move(texture);
  if (keepPixels_) entry.pixels = std::move(tinted);
  Entry* e = tinted_.insert(tintKey, std::move(entry));
  return e ? e->drawn() : Drawn{};
}

}  // namespace platform
