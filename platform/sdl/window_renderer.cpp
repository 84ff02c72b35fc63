/*
 * Chooses between a hardware renderer and SDL's software one, trying the cheap tests first: the
 * environment's driver, the caller's wish, then the platform's clues about OpenGL. Only when these
 * leave it open is an accelerated renderer made, and it is given up again if its OpenGL string
 * names a processor rasteriser. Each fallback ends in createSoftwareRenderer.
 */
#include "platform/sdl/window_renderer.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/sdl/gl_clues.h"

namespace platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The renderer string of the OpenGL context current on this thread, or null.
const char* currentGlRenderer() {
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  return get ? reinterpret_cast<const char*>(get(kGlRenderer)) : nullptr;
}

bool usesOpenGl(SDL_Renderer* r) {
  // Six characters are compared, so the names opengl, opengles and opengles2 all match.
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(r, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0;
}

}  // namespace

bool isSoftwareGl(const char* glRenderer) {
  if (!glRenderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
    if (std::strstr(glRenderer, name)) return true;
  return false;
}

SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
  // The hint has to come before the renderer, whose creation sets up the window's framebuffer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, bool softwareOnly) {
  // The software flag still goes along with a driver named in the environment, but none of the
  // checks below are made.
  if (SDL_getenv("SDL_RENDER_DRIVER"))
    return SDL_CreateRenderer(window, -1, softwareOnly ? SDL_RENDERER_SOFTWARE : 0);
  if (softwareOnly) return createSoftwareRenderer(window);
  // Where the platform tells, no OpenGL context is made only to be thrown away.
  if (const std::string why = processorOnlyGl(glClues(window)); !why.empty()) {
    std::fprintf(stderr, "arena: OpenGL here runs on the processor (%s); drawing in software\n",
                 why.c_str());
    return createSoftwareRenderer(window);
  }
  SDL_Renderer* r =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    std::fprintf(stderr, "arena: no hardware renderer (%s); drawing in software\n", SDL_GetError());
    return createSoftwareRenderer(window);
  }
  if (usesOpenGl(r)) {
    // Creating the renderer left its context current on this thread, which reading the string
    // depends on. A null string counts as hardware.
    if (const char* gl = currentGlRenderer(); isSoftwareGl(gl)) {
      std::fprintf(stderr, "arena: OpenGL is %s, a processor rasteriser; drawing in software\n",
                   gl);
      // A window holds one renderer at a time, so this one goes before the next is made.
      SDL_DestroyRenderer(r);
      return createSoftwareRenderer(window);
    }
  }
  return r;
}

}  // namespace platform
