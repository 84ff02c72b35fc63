#include "platform/sdl/screenshot.h"

namespace platform {

SDL_Surface* readPixels(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool saveScreenshot(SDL_Renderer* renderer, const std::string& file, std::string* error) {
  SDL_Surface* s = readPixels(renderer);
  bool ok = s && SDL_SaveBMP(s, file.c_str()) == 0;
  if (!ok && error) *error = SDL_GetError();
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform
