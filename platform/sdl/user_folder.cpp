/*
 * Finds the game's data folder from the environment, or from the user's password entry when HOME
 * is unset or empty, and creates it.
 */
#include "platform/sdl/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

std::string userDataFolder() {
  std::string base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are to be ignored, as the XDG rules say.
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
      const passwd* pw = ::getpwuid(::getuid());
      home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !home[0]) return "";
    base = std::string(home) + "/.local/share";
  }
  const std::string folder = base + "/arena";
  std::error_code ec;
  // With an error code a failure does not throw, and the path is returned even so.
  std::filesystem::create_directories(folder, ec);
  return folder;
}

}  // namespace platform
