#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cstdio>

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

// The glyphs in `style` over their shadow, as one straight-alpha ARGB8888 image: the same
// pixels on the screen as the shadow blended first and the text over it.
OwnedSurface composite(SDL_Surface* white, TextStyle style) {
  const int pad = style.shadow ? 1 : 0;
  OwnedSurface out(SDL_CreateRGBSurfaceWithFormat(0, white->w + pad, white->h + pad, 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
  if (!out) return out;
  const float a = style.color.a / 255.0f;
  const float shadowA = static_cast<float>(std::lround(style.color.a * 0.8f)) / 255.0f;
  const Uint32 rgb = static_cast<Uint32>(style.color.r) << 16 |
                     static_cast<Uint32>(style.color.g) << 8 | style.color.b;
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      float fa = coverage(white, x, y) / 255.0f * a;
      float sa = pad ? coverage(white, x - 1, y - 1) / 255.0f * shadowA : 0.0f;
      float oa = fa + sa * (1 - fa);
      if (oa <= 0) {
        row[x] = 0;
        continue;
      }
      // The shadow is black: the colour keeps only the text's share of the cover.
      float k = fa / oa;
      auto ch = [&](int shift) {
        return static_cast<Uint32>(std::lround(((rgb >> shift) & 0xff) * k)) << shift;
      };
      row[x] = static_cast<Uint32>(std::lround(oa * 255)) << 24 | ch(16) | ch(8) | ch(0);
    }
  }
  return out;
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
  Key k{std::string(key.text), key.size, key.wrap, key.align, 0, false};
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
  KeyView key{
      text,        size, std::max(0, wrapWidth), static_cast<int>(align), packed(style.color),
      style.shadow};
  if (Texture* t = textures_.find(key)) return {t->texture.get(), t->width, t->height, t->shadow};
  OwnedSurface uncached;
  SDL_Surface* white = layout({text, size, key.wrap, key.align, 0, false}, uncached);
  if (!white) return {};
  OwnedSurface pixels = composite(white, style);
  if (!pixels) return {};
  OwnedTexture texture(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
  if (!texture) return {};
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  ++made_;
  Texture* t = textures_.insert(Key{text, key.size, key.wrap, key.align, key.rgba, key.shadow},
                                Texture{std::move(texture), white->w, white->h, style.shadow});
  if (!t) return {};
  return {t->texture.get(), t->width, t->height, t->shadow};
}

void TextCache::endFrame(int frames) {
  auto unused = static_cast<uint64_t>(std::max(1, frames));
  textures_.endFrame(unused);
  layouts_.endFrame(unused);
}

}  // namespace platform
