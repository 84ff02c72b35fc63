#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

constexpr int kMaxFontSize = 256;

Uint32 packed(SDL_Color c) {
  return static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 |
         static_cast<Uint32>(c.b) << 8 | c.a;
}

Uint8 coverage(const SDL_Surface* s, int x, int y) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >>
         24;
}

// The glyphs' coverage spread over a disc of `radius` pixels, on an image `radius` pixels
// larger on each side: for each pixel, the most coverage within the disc around it. Rows are
// first spread sideways by each half width the disc has (a running widening, one pass per
// pixel of radius), then each pixel takes the most of the rows above and below at the half
// width the disc has there: some 3 x radius looks a pixel, not one per pixel of the disc.
std::vector<Uint8> spread(const SDL_Surface* white, int radius) {
  const int w = white->w + 2 * radius, h = white->h + 2 * radius;
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<std::vector<Uint8>> wide(static_cast<size_t>(radius) + 1, std::vector<Uint8>(n));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      wide[0][static_cast<size_t>(y) * w + x] = coverage(white, x - radius, y - radius);
  for (int k = 1; k <= radius; ++k) {
    const std::vector<Uint8>& from = wide[static_cast<size_t>(k) - 1];
    std::vector<Uint8>& to = wide[static_cast<size_t>(k)];
    for (int y = 0; y < h; ++y) {
      const Uint8* row = &from[static_cast<size_t>(y) * w];
      Uint8* out = &to[static_cast<size_t>(y) * w];
      for (int x = 0; x < w; ++x) {
        Uint8 m = row[x];
        if (x > 0) m = std::max(m, row[x - 1]);
        if (x + 1 < w) m = std::max(m, row[x + 1]);
        out[x] = m;
      }
    }
  }
  std::vector<int> half(static_cast<size_t>(radius) * 2 + 1);
  const float r = static_cast<float>(radius) + 0.5f;
  for (int dy = -radius; dy <= radius; ++dy)
    half[static_cast<size_t>(dy + radius)] = static_cast<int>(
        std::floor(std::sqrt(std::max(0.0f, r * r - static_cast<float>(dy * dy)))));
  std::vector<Uint8> out(n);
  for (int y = 0; y < h; ++y)
    for (int dy = -radius; dy <= radius; ++dy) {
      const int sy = y + dy;
      if (sy < 0 || sy >= h) continue;
      const Uint8* row =
          &wide[static_cast<size_t>(std::min(half[static_cast<size_t>(dy + radius)], radius))]
               [static_cast<size_t>(sy) * w];
      Uint8* o = &out[static_cast<size_t>(y) * w];
      for (int x = 0; x < w; ++x) o[x] = std::max(o[x], row[x]);
    }
  return out;
}

// The glyphs in `style` over their dark edge, as one straight-alpha ARGB8888 image: the same
// pixels on the screen as the edge blended first and the glyphs over it.
OwnedSurface composite(SDL_Surface* white, TextStyle style) {
  const int pad = std::clamp(style.outline, 0, kMaxOutline);
  OwnedSurface out(SDL_CreateRGBSurfaceWithFormat(0, white->w + 2 * pad, white->h + 2 * pad, 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
  if (!out) return out;
  const std::vector<Uint8> edge = pad > 0 ? spread(white, pad) : std::vector<Uint8>{};
  const float a = style.color.a / 255.0f;
  const float edgeA = a * kOutlineAlpha;
  const Uint32 rgb = static_cast<Uint32>(style.color.r) << 16 |
                     static_cast<Uint32>(style.color.g) << 8 | style.color.b;
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      float fa = coverage(white, x - pad, y - pad) / 255.0f * a;
      float sa = pad ? edge[static_cast<size_t>(y) * out->w + x] / 255.0f * edgeA : 0.0f;
      float oa = fa + sa * (1 - fa);
      if (oa <= 0) {
        row[x] = 0;
        continue;
      }
      // The edge is black: the colour keeps only the glyphs' share of the cover.
      float k = fa / oa;
      auto ch = [&](int shift) {
        return static_cast<Uint32>(std::lround(((rgb >> shift) & 0xff) * k)) << shift;
      };
      row[x] = static_cast<Uint32>(std::lround(oa * 255)) << 24 | ch(16) | ch(8) | ch(0);
    }
  }
  return out;
}

// The smallest rectangle of `s` (ARGB8888) outside which every pixel is clear; one clear pixel
// when all are.
SDL_Rect inked(const SDL_Surface* s) {
  int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    int first = 0;
    while (first < s->w && (row[first] >> 24) == 0) ++first;
    if (first == s->w) continue;
    int last = s->w - 1;
    while ((row[last] >> 24) == 0) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    y0 = std::min(y0, y), y1 = y;
  }
  if (x1 < 0) return {0, 0, 1, 1};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile, TextCacheBounds bounds)
    : renderer_(renderer),
      fontFile_(std::move(fontFile)),
      layouts_(bounds.layouts, bounds.layoutBytes),
      textures_(bounds.textures, bounds.textureBytes) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      std::fprintf(stderr, "arena: text is off: %s\n", TTF_GetError());
      return;
    }
    startedTtf_ = true;
  }
  SDL_RWops* probe = SDL_RWFromFile(fontFile_.c_str(), "rb");
  if (!probe) {
    std::fprintf(stderr, "arena: text is off: no font at %s (Debian: fonts-wqy-microhei)\n",
                 fontFile_.c_str());
    return;
  }
  SDL_RWclose(probe);
  ready_ = true;
}

TextCache::~TextCache() {
  textures_.clear();
  layouts_.clear();
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (startedTtf_) TTF_Quit();
}

TTF_Font* TextCache::font(int size) {
  if (!ready_) return nullptr;
  size = std::clamp(size, 1, kMaxFontSize);
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(fontFile_.c_str(), size, 0);
  if (!f) std::fprintf(stderr, "arena: font size %d: %s\n", size, TTF_GetError());
  fonts_[size] = f;
  return f;
}

SDL_Surface* TextCache::layout(const KeyView& key, OwnedSurface& uncached) {
  if (Layout* l = layouts_.find(key)) return l->white.get();
  TTF_Font* f = font(key.size);
  if (!f) return nullptr;
  auto align = static_cast<engine::TextAlign>(key.align);
  TTF_SetFontWrappedAlign(f, align == engine::TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                             : align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
  // The text is a std::string's contents, so it ends with a zero.
  OwnedSurface s(TTF_RenderUTF8_Blended_Wrapped(f, key.text.data(), SDL_Color{255, 255, 255, 255},
                                                static_cast<Uint32>(key.wrap)));
  if (!s) return nullptr;
  ++laidOut_;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
    s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!s) return nullptr;
  Key k{std::string(key.text), key.size, key.wrap, key.align, 0, 0};
  SDL_Surface* raw = s.get();
  Layout layout{std::move(s)};
  // Too large to keep: used for this one texture, then freed. Asked before inserting, as a
  // refused insert frees what it was given.
  if (layout.bytes() > layouts_.maxBytes() || layouts_.maxEntries() == 0) {
    uncached = std::move(layout.white);
    return uncached.get();
  }
  layouts_.insert(std::move(k), std::move(layout));
  return raw;
}

TextCache::Rendered TextCache::get(const std::string& text, int size, int wrapWidth,
                                   engine::TextAlign align, TextStyle style) {
  if (text.empty()) return {};
  style.outline = std::clamp(style.outline, 0, kMaxOutline);
  KeyView key{
      text,         size, std::max(0, wrapWidth), static_cast<int>(align), packed(style.color),
      style.outline};
  if (Texture* t = textures_.find(key)) return t->rendered();
  OwnedSurface uncached;
  SDL_Surface* white = layout({text, size, key.wrap, key.align, 0, 0}, uncached);
  if (!white) return {};
  OwnedSurface pixels = composite(white, style);
  if (!pixels) return {};
  const SDL_Rect ink = inked(pixels.get());
  OwnedSurface part(SDL_CreateRGBSurfaceWithFormatFrom(
      static_cast<Uint8*>(pixels->pixels) + ink.y * pixels->pitch + ink.x * 4, ink.w, ink.h, 32,
      pixels->pitch, SDL_PIXELFORMAT_ARGB8888));
  if (!part) return {};
  OwnedTexture texture(SDL_CreateTextureFromSurface(renderer_, part.get()));
  if (!texture) return {};
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  ++made_;
  // The texture's pixels as they were uploaded, when the texture is ARGB8888 as they are.
  OwnedSurface kept;
  Uint32 format = 0;
  if (keepPixels_ && SDL_QueryTexture(texture.get(), &format, nullptr, nullptr, nullptr) == 0 &&
      format == SDL_PIXELFORMAT_ARGB8888)
    kept.reset(SDL_ConvertSurfaceFormat(part.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  Texture* t = textures_.insert(
      Key{text, key.size, key.wrap, key.align, key.rgba, key.outline},
      Texture{std::move(texture), white->w, white->h, style.outline, ink, std::move(kept)});
  if (!t) return {};
  return t->rendered();
}

void TextCache::endFrame(int frames) {
  auto unused = static_cast<uint64_t>(std::max(1, frames));
  textures_.endFrame(unused);
  layouts_.endFrame(unused);
}

}  // namespace platform
