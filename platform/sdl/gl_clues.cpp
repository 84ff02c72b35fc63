/*
 * Gathers hints about the video setup and judges from them whether OpenGL would be left to the
 * processor. glClues does the asking, of SDL, the environment and the X server; processorOnlyGl
 * only reads the struct it filled. A clue that could not be had stays unset and never counts as
 * evidence.
 */
#include "platform/sdl/gl_clues.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// Only `a` is lowered, so `b` must be given in lower case: "TRUE" matches "true".
bool sameLetters(const std::string& a, const char* b) {
  const std::string lower(b);
  return a.size() == lower.size() &&
         std::equal(a.begin(), a.end(), lower.begin(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == y; });
}

// The values every Mesa reader of the variable takes as true; any other value is left to the
// renderer string.
bool saysYes(const std::string& v) {
  return v == "1" || sameLetters(v, "true") || sameLetters(v, "yes") || sameLetters(v, "y");
}

#if defined(SDL_VIDEO_DRIVER_X11)
// The extensions of the window's X server, through the X library SDL's x11 driver has loaded.
std::optional<std::vector<std::string>> x11Extensions(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      !info.info.x11.display)
    return std::nullopt;
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return std::nullopt;
  auto list =
      reinterpret_cast<decltype(&XListExtensions)>(SDL_LoadFunction(x11, "XListExtensions"));
  auto release =
      reinterpret_cast<decltype(&XFreeExtensionList)>(SDL_LoadFunction(x11, "XFreeExtensionList"));
  std::optional<std::vector<std::string>> out;
  int count = 0;
  // A null list leaves `out` unset, meaning unknown, not a server without extensions.
  if (char** names = list && release ? list(info.info.x11.display, &count) : nullptr) {
    // The names are copied into strings, as release frees the originals.
    out.emplace(names, names + std::max(count, 0));
    release(names);
  }
  SDL_UnloadObject(x11);
  return out;
}
#else
std::optional<std::vector<std::string>> x11Extensions(SDL_Window*) { return std::nullopt; }
#endif

}  // namespace

std::string processorOnlyGl(const GlClues& clues) {
  // A value such as "0" falls through to the extensions.
  if (clues.alwaysSoftware && saysYes(*clues.alwaysSoftware))
    return "LIBGL_ALWAYS_SOFTWARE is " + *clues.alwaysSoftware;
  if (clues.videoDriver == "x11" && clues.x11Extensions) {
    const std::vector<std::string>& have = *clues.x11Extensions;
    const bool direct = std::any_of(have.begin(), have.end(), [](const std::string& e) {
      return e == "DRI3" || e == "DRI2" || e == "NV-GLX";
    });
    if (!direct) return "the X server offers no DRI3, DRI2 or NV-GLX";
  }
  return {};
}

GlClues glClues(SDL_Window* window) {
  GlClues clues;
  if (const char* driver = SDL_GetCurrentVideoDriver()) clues.videoDriver = driver;
  if (const char* v = SDL_getenv("LIBGL_ALWAYS_SOFTWARE")) clues.alwaysSoftware = v;
  // Needs videoDriver, filled above.
  if (clues.videoDriver == "x11") clues.x11Extensions = x11Extensions(window);
  return clues;
}

}  // namespace platform
