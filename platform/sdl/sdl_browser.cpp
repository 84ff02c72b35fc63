#include "platform/sdl/sdl_browser.h"

#include <SDL.h>

namespace platform {

bool SdlBrowser::open(const std::string& url) {
  // Checked again here: this backend hands the text to the desktop's opener as it stands.
  return engine::Browser::isWebAddress(url) && SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace platform
