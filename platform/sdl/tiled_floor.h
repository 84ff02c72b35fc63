// A repeating image over a rectangle of the screen (the arena's floor). One row of tiles is laid
// once into a texture a tile wider than the screen, in the window's own pixel format with the
// tint baked in; each frame then copies it once per row of tiles on the screen, at the tiles'
// phase. In software each copy is a row-by-row memcpy from a source small enough to stay in the
// processor's cache (a whole screen of laid tiles was read from memory at twice the cost),
// where tile-by-tile copies cost several milliseconds a frame. The row is laid again only when
// the image, tile size, tint or screen width change.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "platform/sdl/sdl_owned.h"
#include "platform/sdl/window_surface.h"

namespace platform {

struct FloorTile {
  SDL_Texture* texture = nullptr;  // the image at any size, blended
  bool opaque = false;             // no pixel of it lets what is under it show through
};

class TiledFloor {
 public:
  // With `direct` open, an opaque floor's rows are copied into it from the laid row's pixels.
  explicit TiledFloor(SDL_Renderer* renderer, WindowSurface* direct = nullptr)
      : renderer_(renderer), direct_(direct) {}
  ~TiledFloor();
  TiledFloor(const TiledFloor&) = delete;
  TiledFloor& operator=(const TiledFloor&) = delete;

  // Fills `area` (SDL pixels, y down) of a `screenW` x `screenH` screen with `tile` repeated
  // every `size` pixels, the tiles counted from `origin` (a tile's bottom-left corner, which
  // may lie anywhere), tinted by `color` (its alpha blends the whole floor). Falls back to
  // copying tile by tile when the renderer cannot draw into textures.
  void draw(const std::string& name, const FloorTile& tile, const SDL_FRect& area, float size,
            SDL_Color color, int screenW, int screenH, SDL_FPoint origin);
  // The whole pixels draw fills of `area` on such a screen (empty when it misses the screen).
  // Within a clip rectangle set on the renderer it draws only inside that.
  static SDL_Rect covered(const SDL_FRect& area, int screenW, int screenH);
  // Where draw lays the tiles: whole pixels a tile, and a tile's bottom-left corner (SDL
  // pixels). Its pixels are the tile's at the pixel's place less the corner, modulo the size.
  struct Phase {
    int size = 1, x = 0, bottom = 0;
  };
  static Phase phase(float size, SDL_FPoint origin);

 private:
  // The image at `size` pixels, made once so that copies of it need no scaling.
  struct Scaled {
    SDL_Texture* texture = nullptr;
    int size = 0;
  };
  // Tiles laid from the top-left corner over `width` x `height` pixels.
  struct Laid {
    SDL_Texture* texture = nullptr;
    int size = 0, width = 0, height = 0;
    SDL_Color color{};
    OwnedSurface pixels;  // the texture's first tile, read back once for direct copies
  };
  SDL_Texture* scaled(const std::string& name, const FloorTile& tile, int size);
  SDL_Texture* laid(const std::string& name, const FloorTile& tile, int size, SDL_Color color,
                    int width, int height);
  void tileByTile(SDL_Texture* tex, const SDL_Rect& clip, int x0, int bottom, int size);

  SDL_Renderer* renderer_;
  WindowSurface* direct_;
  std::map<std::string, Scaled> scaled_;
  std::map<std::string, Laid> laid_;
};

}  // namespace platform
