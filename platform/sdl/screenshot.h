// Saves what the renderer has drawn (before it is presented) as a BMP file.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The renderer's current picture as a new surface (ARGB8888), or null.
SDL_Surface* readPixels(SDL_Renderer* renderer);
// False (with SDL's message in `error`) when the file could not be written.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& file, std::string* error = nullptr);

}  // namespace platform
