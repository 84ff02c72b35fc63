// Text drawn with SDL_ttf: one font per pixel size, and the rendered texture of each text kept
// while it is in use (white, so any colour can tint it). Entries unused for a while are dropped
// at the end of a frame.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/ui/text.h"

namespace platform {

// Debian's fonts-wqy-microhei: Latin, Cyrillic and Chinese in one face.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class TextCache {
 public:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  // Starts SDL_ttf if it is not running. Without the font file nothing is drawn.
  TextCache(SDL_Renderer* renderer, std::string fontFile);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool ready() const { return ready_; }
  // The font of that pixel size, or null.
  TTF_Font* font(int size);
  // The text wrapped at `wrapWidth` pixels (0: only at line breaks), lines aligned by `align`.
  // An empty texture when the text is empty or cannot be drawn.
  Rendered get(const std::string& text, int size, int wrapWidth, engine::TextAlign align);
  // Drops what was not used for `frames` frames.
  void endFrame(int frames = 120);
  size_t size() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, int, int, int>;
  // Drops entries unused for that many frames; 0 drops all.
  void drop(uint64_t unusedFrames);
  struct Entry {
    Rendered rendered;
    uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::string fontFile_;
  bool ready_ = false;
  bool startedTtf_ = false;
  uint64_t frame_ = 0;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
};

}  // namespace platform
