// Draws a draw list on an SDL renderer: images by name (files or stand-ins, made once and kept),
// each drawn from a copy made at its size and turn (the sprite cache), plain rectangles as
// fills (translucent ones as copies, the translucent fill), discs as runs of pixels and bands,
// thick lines as triangles, text through the text cache. What lies wholly off the screen is
// skipped; an opaque floor over the whole screen stands in for the clear. Screen y grows up in the
// list and down in SDL; the painter turns it over.
//
// On a renderer whose picture stays from one frame to the next (SDL's software renderer, which
// draws into the window's own surface) only what changed since the last frame is painted again:
// the tiles that the commands added, dropped or changed touch, in either frame, each painted
// with every command over it in the list's order (frame_changes.h). The picture is the one a
// whole repaint gives. Anything that may have spoilt the picture (the window resized, shown or
// exposed, the renderer reset, a new screen size or background) repaints it whole.
//
// When the view moved by about a whole number of pixels (a followed combatant), the kept
// picture is first scrolled with it: then what came into view is painted, and every command
// that does not paint the same pixels moved the same way (what stays on the screen, such as the
// HUD, or anything drawn at a fraction of a pixel) is painted again where it was and is.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/sprite_catalogue.h"
#include "platform/sdl/frame_changes.h"
#include "platform/sdl/paint_times.h"
#include "platform/sdl/sdl_owned.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/tiled_floor.h"
#include "platform/sdl/translucent_fill.h"
#include "platform/sdl/window_surface.h"

namespace platform {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, engine::SpriteCatalogue catalogue, std::string artDir,
          std::string fontFile = kDefaultFontFile);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears to the view's background and draws every command (or what changed, above), then
  // lets unused text go. With `times`, each command is finished before the next and its time
  // added to its phase.
  void draw(const engine::DrawList& list, PaintTimes* times = nullptr);
  // Shows what was drawn since the last present. Where only changes were repainted into a
  // window's surface, only those rectangles go to the display; else SDL_RenderPresent.
  void present();
  // Off: every frame is painted whole. On (the default) it still is on renderers that do not
  // keep their picture.
  void repaintOnlyChanges(bool on) { onlyChanges_ = on; }
  // When a frame whose view moved scrolls the kept picture first: never, when that looks
  // cheaper than repainting (the default), or whenever the picture allows it.
  enum class Scrolling { Never, WhenCheaper, Always };
  void scrolling(Scrolling s) { scrolling_ = s; }
  // Off: everything is drawn through the renderer. On (the default), on SDL's software renderer
  // drawing into a window, floors and translucent fills are written into the window's surface
  // (window_surface.h), with the same pixels.
  void writeDirectly(bool on) { writeDirectly_ = on; }
  const engine::SpriteCatalogue& catalogue() const { return catalogue_; }
  TextCache& text() { return text_; }
  const SpriteCache& sprites() const { return sprites_; }
  // Frames drawn, those painted whole, and the pixels painted again in the others.
  struct Repaints {
    int64_t frames = 0, whole = 0, pixels = 0, scrolled = 0;
  };
  const Repaints& repaints() const { return repaints_; }

 private:
  struct Image {
    OwnedTexture texture;
    OwnedSurface pixels;  // ARGB8888, what the sprite cache turns
    int id = -1;          // the sprite cache's name for it
    int width = 0, height = 0;
    bool opaque = false;  // no pixel lets what is under it show through
  };
  // One command of a frame: its key, the pixels it touches (SDL's, y down), a rectangle of them
  // it paints over with opaque pixels, and whether all it touches lies under such a rectangle of
  // a later command (nothing of it shows).
  //
  // And how it moves with the picture: `shape` holds its look (commandKeys' shape) and the
  // whole-pixel rectangles it paints relative to `anchor`, the first of them. A floor's pixels
  // repeat every `period` pixels from its tiles' corner (`anchor`) within `area`; one painted
  // at fractions of a pixel (`subpixel`: a turned rectangle, a line) never moves alike.
  struct Painted {
    uint64_t key = 0;
    SDL_Rect footprint{};
    SDL_Rect cover{};
    bool hidden = false;
    uint64_t shape = 0;
    SDL_Point anchor{};
    bool placed = false;
    bool subpixel = false;
    int period = 0;
    SDL_Rect area{};
  };
  // The key under which a command of one frame matches a command of the last frame moved by
  // the scroll: `p` moved by `by`, seen within `region` (a floor's area matters only there),
  // `salt` keeping apart what cannot match.
  static uint64_t movedKey(const Painted& p, SDL_Point by, const SDL_Rect& region, uint64_t salt);
  // Records in the command being measured a rectangle it paints within its footprint.
  void shapeDetail(const SDL_Rect& r);
  // Marks the command being measured as painted at fractions of a pixel.
  void subpixel() {
    if (recording_) recording_->subpixel = true;
  }
  static void findHidden(std::vector<Painted>& frame);
  static int SDLCALL windowEvent(void* painter, SDL_Event* e);
  const Image& image(const std::string& name);
  bool coversScreen(const engine::DrawCommand& c);
  // Paints `c` (or, in a dry run, only finds what it touches), timing it into `times`.
  void paint(const engine::DrawCommand& c, PaintTimes* times, Uint64& mark);
  // What `c` touches and covers, found without drawing.
  Painted measure(const engine::DrawCommand& c, uint64_t key, uint64_t shape);
  // How this frame is painted: where the last frame's picture differs from it (changed_ holds
  // where), whole with every command's footprint known (next_), or whole.
  // Or scrolled by scroll_ first, then painted where changed_ says.
  enum class Plan { Changes, Scroll, Whole, Unknown };
  Plan planFrame(const engine::DrawList& list, bool clear, SDL_Color background);
  // Where the last frame's picture scrolled `by` pixels (kept in scroll_) differs from this
  // frame's (next_, measured), in scrolled_; false when too much does.
  bool planScroll(SDL_Point by);
  // The pixels (SDL's, y down) the world moved since the last frame by the views' centres, if
  // the view moved only that way and by less than the screen.
  std::optional<SDL_FPoint> viewMove(const engine::View& view) const;
  // The whole pixels to scroll the picture by for a view's move, next_ measured.
  SDL_Point scrollFor(SDL_FPoint move) const;
  // Paints within each of `rects` every command of next_ over it that is not hidden.
  void paintWithin(const std::vector<SDL_Rect>& rects, const engine::DrawList& list, bool clear,
                   SDL_Color background, PaintTimes* times, Uint64& mark);
  // Adds `r` to the footprint of the command being painted; false when it is not to be drawn.
  bool touch(const SDL_Rect& r);
  // Records that the command being painted leaves only its own opaque pixels in `r`.
  void cover(const SDL_Rect& r);
  void quad(const engine::DrawCommand& c);
  void rect(const engine::DrawCommand& c, float w, float h, float cx, float cy);
  // Copies `t` (w x h, untinted) with its centre at (cx, cy) of the list's pixels.
  void copyCentred(SDL_Texture* t, int w, int h, bool opaque, float cx, float cy,
                   const SDL_Surface* pixels = nullptr);
  // Copies `src` (null: all) of `t` to `dst` (its size) as the renderer would, by the texture's
  // blend mode and alpha; from `pixels` (the texture's own, or null) into the window's surface
  // when it is open and the blend is one it writes.
  void copy(SDL_Texture* t, const SDL_Surface* pixels, const SDL_Rect* src, const SDL_Rect& dst);
  void disc(const engine::DrawCommand& c);
  // Turns a translucent disc's runs (spans_) into bands (discBands_) to be filled at once and
  // the runs left over.
  void bandsOfRuns();
  void line(const engine::DrawCommand& c);
  void label(const engine::DrawCommand& c);
  // The text cursor of a label being typed into, at `x` (the list's pixels).
  void caret(const engine::DrawCommand& c, float x);
  float flip(float y) const { return height_ - y; }

  SDL_Renderer* renderer_;
  WindowSurface surface_;  // before the caches that write into it
  engine::SpriteCatalogue catalogue_;
  std::string artDir_;
  TextCache text_;
  SpriteCache sprites_;
  TranslucentFill fill_;
  std::map<std::string, Image, std::less<>> images_;
  TiledFloor floor_;             // most of a frame is floor
  std::vector<SDL_Rect> spans_;  // a disc's rows, kept to save allocating each frame
  std::vector<SDL_Rect> rest_;   // and what its bands leave of them
  std::vector<SDL_Rect> discBands_;
  // A disc's runs and bands as found in this frame: a disc painted band by band, or tile by
  // tile, finds them once a frame. Kept for the frame's first kMaxDiscs discs.
  struct DiscRuns {
    const engine::DrawCommand* of = nullptr;
    int64_t frame = -1;
    std::vector<SDL_Rect> runs, bands;
    SDL_Rect rows{};
  };
  static constexpr size_t kMaxDiscs = 64;
  std::vector<DiscRuns> discs_;
  DiscRuns& discRuns(const engine::DrawCommand& c, bool& found);
  Image white_;
  int nextImageId_ = 0;
  float height_ = 0, width_ = 0;

  bool keepsPicture_ = false;  // the renderer draws into a surface that keeps its pixels
  bool onlyChanges_ = true;
  bool writeDirectly_ = true;
  Scrolling scrolling_ = Scrolling::WhenCheaper;
  std::atomic<bool> spoilt_{true};  // by the window or the renderer, since the last frame
  uint64_t lastFrame_ = 0;          // the last frame's screen size, background and clearing
  std::vector<Painted> painted_, next_;
  std::vector<uint64_t> keys_, lastKeys_, shapes_, movedKeys_;
  engine::View lastView_;
  bool hasLastView_ = false;
  SDL_Point scroll_{};
  std::vector<uint8_t> matched_;
  ChangedTiles changed_, scrolled_;
  std::vector<SDL_Rect> bands_;
  Painted* recording_ = nullptr;  // the command being painted, when what it touches is kept
  bool dryRun_ = false;
  Repaints repaints_;
  // Since the last present: whether a frame was painted other than by changes into the window's
  // surface, and the rectangles repainted if not.
  bool presentWhole_ = true;
  std::vector<SDL_Rect> presentRects_;
};

}  // namespace platform
