// An image scaled, cut, mirrored and turned once, ahead of drawing, so that the frame only copies
// its pixels: SDL's software renderer would otherwise scale and turn it again every frame,
// allocating a surface for each step.
#pragma once

#include <SDL.h>

#include "platform/sdl/sdl_owned.h"

namespace platform {

struct TurnSpec {
  int cutWidth = 0;  // source pixels kept from the left (the rest is cut off)
  int width = 0;     // the quad's size on screen, in whole pixels
  int height = 0;
  double degrees = 0;     // counter-clockwise on the screen
  bool mirrored = false;  // flipped top to bottom before the turn
};

struct TurnedImage {
  OwnedSurface pixels;  // ARGB8888, straight alpha: the turned quad's bounding box
  bool opaque = false;  // every pixel is fully covered
};

// The quad `spec` describes, filled from `source` (ARGB8888) with bilinear sampling (colours
// weighted by their alpha, so that transparent pixels do not darken the edges). The quad's
// centre is the image's centre. Null pixels when the source is unusable or the image would be
// empty.
TurnedImage turnImage(SDL_Surface* source, const TurnSpec& spec);

// Side of the square bounding box limit past which the painter draws without a turned copy.
inline constexpr int kMaxTurnedSide = 4096;

}  // namespace platform
