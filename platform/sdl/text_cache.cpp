#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
constexpr size_t kMaxEntries = 4096;
constexpr int kMaxFontSize = 256;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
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
  for (auto& [key, e] : entries_)
    if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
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

TextCache::Rendered TextCache::get(const std::string& text, int size, int wrapWidth,
                                   engine::TextAlign align) {
  if (text.empty()) return {};
  wrapWidth = std::max(0, wrapWidth);
  Key key{text, size, wrapWidth, static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.rendered;
  }
  TTF_Font* f = font(size);
  if (!f) return {};
  TTF_SetFontWrappedAlign(f, align == engine::TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                             : align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(wrapWidth));
  Rendered r;
  if (s) {
    r.texture = SDL_CreateTextureFromSurface(renderer_, s);
    r.width = s->w;
    r.height = s->h;
    SDL_FreeSurface(s);
    if (r.texture) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  }
  if (entries_.size() >= kMaxEntries) drop(0);
  entries_[key] = {r, frame_};
  return r;
}

void TextCache::endFrame(int frames) {
  drop(static_cast<uint64_t>(std::max(1, frames)));
  ++frame_;
}

void TextCache::drop(uint64_t unusedFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (unusedFrames == 0 || frame_ - it->second.lastUsed >= unusedFrames) {
      if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
