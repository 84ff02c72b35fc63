// Picks the renderer a window draws with. A GPU's renderer when there is one; SDL's own
// software renderer otherwise, and also when the only OpenGL is Mesa's software rasteriser
// (llvmpipe and kin, as on a virtual display), which spreads every frame over all cores and
// costs several times the processor time of SDL's one-core software path. The software
// renderer presents through the window's own framebuffer (X11 shared memory), never through an
// OpenGL texture. Where the platform tells that OpenGL would run on the processor (gl_clues.h)
// the software renderer is taken at once; elsewhere the GPU's renderer is made and its OpenGL
// renderer string read. SDL_RENDER_DRIVER in the environment still decides when it is set.
#pragma once

#include <SDL.h>

namespace platform {

// Null when the window cannot have a renderer (see SDL_GetError).
SDL_Renderer* createWindowRenderer(SDL_Window* window, bool softwareOnly);
SDL_Renderer* createSoftwareRenderer(SDL_Window* window);

// Whether an OpenGL renderer string names a rasteriser that runs on the processor.
bool isSoftwareGl(const char* glRenderer);

}  // namespace platform
