// What the platform tells of the OpenGL this process would get, before any OpenGL context is
// made: making one loads the driver, 60 ms and more for Mesa's llvmpipe (it brings LLVM), only
// to learn from the renderer string that it draws on the processor.
//
// The clues: the X server's extensions (one request; Mesa renders on a GPU through DRI3 or DRI2,
// NVIDIA's driver through NV-GLX: a server with none of them, such as Xvfb or a VNC server,
// leaves a client nothing but a processor rasteriser), and Mesa's LIBGL_ALWAYS_SOFTWARE. Where
// they say nothing (other video drivers, a server with DRI3 whose GPU has no 3D driver), the
// window still makes the GPU's renderer and looks at its renderer string.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct GlClues {
  std::string videoDriver;                                // SDL's current one: "x11", "wayland"...
  std::optional<std::string> alwaysSoftware;              // LIBGL_ALWAYS_SOFTWARE, when set
  std::optional<std::vector<std::string>> x11Extensions;  // the X server's, when listed
};

// Why OpenGL here can only run on the processor, or empty when the clues do not say so (a GPU
// may be there).
std::string processorOnlyGl(const GlClues& clues);

// The clues of this process and its window.
GlClues glClues(SDL_Window* window);

}  // namespace platform
