// The per-user data folder of the game on this desktop, where the settings store lives:
// $XDG_DATA_HOME/arena when that is an absolute path, else ~/.local/share/arena (created when
// missing); empty when there is no home folder either.
#pragma once

#include <string>

namespace platform {

std::string userDataFolder();

}  // namespace platform
