// Owning handles for SDL's textures and surfaces: destroyed with their owner.
#pragma once

#include <SDL.h>

#include <memory>

namespace platform {

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using OwnedTexture = std::unique_ptr<SDL_Texture, TextureDeleter>;
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace platform
