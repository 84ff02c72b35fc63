// Draws a draw list on an SDL renderer: images by name (files or stand-ins, made once and kept),
// each drawn from a copy made at its size and turn (the sprite cache), plain rectangles as
// fills (translucent ones as copies, the translucent fill), discs as runs of pixels and bands,
// thick lines as triangles, text through the text cache. What lies wholly off the screen is
// skipped; an opaque floor over the whole screen stands in for the clear. Screen y grows up in the
// list and down in SDL; the painter turns it over.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_catalogue.h"
#include "platform/sdl/paint_times.h"
#include "platform/sdl/sdl_owned.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/tiled_floor.h"
#include "platform/sdl/translucent_fill.h"

namespace platform {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, engine::SpriteCatalogue catalogue, std::string artDir,
          std::string fontFile = kDefaultFontFile);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears to the view's background and draws every command, then lets unused text go. With
  // `times`, each command is finished before the next and its time added to its phase.
  void draw(const engine::DrawList& list, PaintTimes* times = nullptr);
  const engine::SpriteCatalogue& catalogue() const { return catalogue_; }
  TextCache& text() { return text_; }
  const SpriteCache& sprites() const { return sprites_; }

 private:
  struct Image {
    OwnedTexture texture;
    OwnedSurface pixels;  // ARGB8888, what the sprite cache turns
    int id = -1;          // the sprite cache's name for it
    int width = 0, height = 0;
    bool opaque = false;  // no pixel lets what is under it show through
  };
  const Image& image(const std::string& name);
  bool coversScreen(const engine::DrawCommand& c);
  void quad(const engine::DrawCommand& c);
  void rect(const engine::DrawCommand& c, float w, float h, float cx, float cy);
  // Copies `t` (w x h, untinted) with its centre at (cx, cy) of the list's pixels.
  void copyCentred(SDL_Texture* t, int w, int h, bool opaque, float cx, float cy);
  void disc(const engine::DrawCommand& c);
  // Turns a translucent disc's runs (spans_) into bands filled at once and the runs left over.
  void bandsOfRuns(SDL_Color col);
  void line(const engine::DrawCommand& c);
  void label(const engine::DrawCommand& c);
  // The text cursor of a label being typed into, at `x` (the list's pixels).
  void caret(const engine::DrawCommand& c, float x);
  float flip(float y) const { return height_ - y; }

  SDL_Renderer* renderer_;
  engine::SpriteCatalogue catalogue_;
  std::string artDir_;
  TextCache text_;
  SpriteCache sprites_;
  TranslucentFill fill_;
  std::map<std::string, Image, std::less<>> images_;
  TiledFloor floor_;             // most of a frame is floor
  std::vector<SDL_Rect> spans_;  // a disc's rows, kept to save allocating each frame
  std::vector<SDL_Rect> rest_;   // and what its bands leave of them
  Image white_;
  int nextImageId_ = 0;
  float height_ = 0, width_ = 0;
};

}  // namespace platform
