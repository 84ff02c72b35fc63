/*
 * Copies the renderer's output into a surface and writes it as PNG or BMP, chosen by the ending of
 * the file name. A screenshot goes through readPixels, then for PNG a conversion that drops alpha,
 * then saveImage, which also serves surfaces from elsewhere. The surface belongs to whoever called
 * readPixels, and saveImage leaves it alive.
 */
#include "platform/sdl/screenshot.h"

#include <algorithm>
#include <cctype>

#ifdef ARENA_SDL_IMAGE
#include <SDL_image.h>
#endif

namespace platform {

namespace {

bool endsWith(const std::string& file, const std::string& suffix) {
  // The size test comes first because the backward comparison would run past the start of a
  // shorter name.
  return file.size() >= suffix.size() &&
         std::equal(suffix.rbegin(), suffix.rend(), file.rbegin(), [](char a, char b) {
           // Only the name's character is lowered, so the suffix must be given in lower case:
           // "A.PNG" matches ".png".
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::optional<ImageFormat> imageFormatOf(const std::string& file) {
  if (endsWith(file, ".png")) return ImageFormat::png;
  if (endsWith(file, ".bmp")) return ImageFormat::bmp;
  return std::nullopt;
}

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

bool saveImage(SDL_Surface* surface, const std::string& file, std::string* error) {
  const std::optional<ImageFormat> format = imageFormatOf(file);
  std::string problem;
  if (!format) {
    problem = "the name ends in neither .png nor .bmp";
  } else if (*format == ImageFormat::bmp) {
    if (SDL_SaveBMP(surface, file.c_str()) != 0) problem = SDL_GetError();
  } else {
#ifdef ARENA_SDL_IMAGE
    if (IMG_SavePNG(surface, file.c_str()) != 0) problem = IMG_GetError();
#else
    // The phone's build has no SDL_image: it takes no screenshots.
    problem = "this build writes no PNG files (no SDL_image)";
#endif
  }
  if (!problem.empty() && error) *error = problem;
  return problem.empty();
}

bool saveScreenshot(SDL_Renderer* renderer, const std::string& file, std::string* error) {
  SDL_Surface* s = readPixels(renderer);
  // What the window shows is opaque: a PNG leaves out the alpha that blending left in the
  // picture (a BMP keeps the 32-bit pixels it always had).
  if (s && imageFormatOf(file) == ImageFormat::png) {
    // RGB888 has no alpha channel. The old surface is freed even if the conversion fails, which
    // leaves s null for the check below.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(s);
    s = opaque;
  }
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const bool ok = saveImage(s, file, error);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform
