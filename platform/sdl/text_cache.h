// Text drawn with SDL_ttf: one font per pixel size; each text's laid-out glyphs (white coverage,
// kept on the processor side) and each coloured texture of it, its dark edge composited in, so
// that a label is one copy a frame. A texture holds only the part of the text's picture that has
// ink: SDL_ttf lays a centred or wrapped text out as wide as its wrapping width (a name over a
// combatant, 40 times its size), and blending the clear rest costs as much as the glyphs. Both
// kinds are kept while in use, bounded in count and bytes, and dropped at the end of a frame once
// unused for a while.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/ui/text.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_owned.h"

namespace platform {

// Debian's fonts-wqy-microhei: Latin, Cyrillic and Chinese in one face.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct TextStyle {
  SDL_Color color{255, 255, 255, 255};
  // A black edge this many pixels wide all around the glyphs, at kOutlineAlpha of the colour's
  // alpha (the glyphs' coverage spread over a disc of that radius); 0: none.
  int outline = 0;
};
inline constexpr float kOutlineAlpha = 0.85f;
inline constexpr int kMaxOutline = 16;

// How much the text cache keeps: coloured textures, and laid-out glyphs, each in count and bytes.
struct TextCacheBounds {
  size_t textures = 4096, textureBytes = size_t{32} << 20;
  size_t layouts = 1024, layoutBytes = size_t{16} << 20;
};

class TextCache {
 public:
  struct Rendered {
    SDL_Texture* texture = nullptr;  // owned by the cache; valid until the next get or endFrame
    int width = 0, height = 0;       // the text's box
    int outline = 0;                 // the picture reaches this many pixels past it on each side
    // The part of the picture ((width + 2 outline) x (height + 2 outline), the box at
    // (outline, outline)) that the texture holds; the rest is clear.
    SDL_Rect ink{};
    // With keepPixels, the texture's own pixels (ARGB8888), for writing them without the
    // renderer; else null.
    const SDL_Surface* pixels = nullptr;
  };
  // Starts SDL_ttf if it is not running. Without the font file nothing is drawn.
  TextCache(SDL_Renderer* renderer, std::string fontFile, TextCacheBounds bounds = {});
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool ready() const { return ready_; }
  // Keeps each texture's pixels beside it from now on (they count in the bounds).
  void keepPixels(bool on) { keepPixels_ = on; }
  // The font of that pixel size, or null.
  TTF_Font* font(int size);
  // The text wrapped at `wrapWidth` pixels (0: only at line breaks), lines aligned by `align`,
  // in `style`. An empty texture when the text is empty, cannot be drawn, or is larger than
  // the bound on bytes.
  Rendered get(const std::string& text, int size, int wrapWidth, engine::TextAlign align,
               TextStyle style = {});
  // Drops what was not used for `frames` frames.
  void endFrame(int frames = 120);
  size_t size() const { return textures_.size(); }
  size_t bytes() const { return textures_.bytes(); }
  size_t layoutBytes() const { return layouts_.bytes(); }
  size_t layouts() const { return layouts_.size(); }
  int64_t laidOut() const { return laidOut_; }  // texts laid out by SDL_ttf so far
  int64_t made() const { return made_; }        // textures made so far

 private:
  struct Key {
    std::string text;
    int size, wrap, align;
    Uint32 rgba;
    int outline;
  };
  struct KeyView {
    std::string_view text;
    int size, wrap, align;
    Uint32 rgba;
    int outline;
  };
  struct KeyLess {
    using is_transparent = void;
    template <typename A>
    static auto tie(const A& k) {
      return std::tuple<std::string_view, int, int, int, Uint32, int>(k.text, k.size, k.wrap,
                                                                      k.align, k.rgba, k.outline);
    }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return tie(a) < tie(b);
    }
  };
  struct Layout {
    OwnedSurface white;  // ARGB8888; the alpha is the glyphs' coverage
    size_t bytes() const { return white ? static_cast<size_t>(white->h) * white->pitch : 0; }
  };
  struct Texture {
    OwnedTexture texture;
    int width = 0, height = 0;
    int outline = 0;
    SDL_Rect ink{};
    OwnedSurface pixels;
    size_t bytes() const {
      return static_cast<size_t>(ink.w) * static_cast<size_t>(ink.h) * 4 * (pixels ? 2 : 1);
    }
    Rendered rendered() const { return {texture.get(), width, height, outline, ink, pixels.get()}; }
  };

  SDL_Surface* layout(const KeyView& key, OwnedSurface& uncached);

  SDL_Renderer* renderer_;
  std::string fontFile_;
  bool ready_ = false;
  bool startedTtf_ = false;
  bool keepPixels_ = false;
  int64_t laidOut_ = 0, made_ = 0;
  std::map<int, TTF_Font*> fonts_;
  LruCache<Key, Layout, KeyLess> layouts_;
  LruCache<Key, Texture, KeyLess> textures_;
};

}  // namespace platform
