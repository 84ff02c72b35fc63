// Saves what the renderer has drawn (before it is presented), or any surface, as an image file:
// PNG through SDL_image for a name ending in .png, BMP for one ending in .bmp (either case).
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace platform {

enum class ImageFormat { png, bmp };

// The format a file name asks for, or nothing for a name that ends in neither.
std::optional<ImageFormat> imageFormatOf(const std::string& file);

// The renderer's current picture as a new surface (ARGB8888), or null.
SDL_Surface* readPixels(SDL_Renderer* renderer);
// False (with the reason in `error`) when the file could not be written or its name asks for
// neither format.
bool saveImage(SDL_Surface* surface, const std::string& file, std::string* error = nullptr);
bool saveScreenshot(SDL_Renderer* renderer, const std::string& file, std::string* error = nullptr);

}  // namespace platform
