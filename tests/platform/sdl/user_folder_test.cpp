// The desktop's per-user data folder for the settings store.
#include "platform/sdl/user_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Owns a folder named after the process id, so parallel test processes stay apart. The constructor
// clears what an earlier process with the same id may have left; the destructor removes the tree
// again.
struct TempFolder {
  std::string path;
  TempFolder() {
    path =
        (fs::temp_directory_path() / ("arena-user-folder-" + std::to_string(::getpid()))).string();
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
};

// The guard is declared before the folder, so it is destroyed last and the variables come back
// even after a failed check. Holding them as optional keeps unset apart from empty: an unset
// variable is unset again, not set to "".
TEST(UserDataFolder, FollowsXdgThenHome) {
  struct EnvGuard {
    std::optional<std::string> xdg, home;
    EnvGuard() {
      if (const char* v = getenv("XDG_DATA_HOME")) xdg = v;
      if (const char* v = getenv("HOME")) home = v;
    }
    ~EnvGuard() {
      xdg ? setenv("XDG_DATA_HOME", xdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
      home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
    }
  } guard;
  TempFolder dir;
  setenv("XDG_DATA_HOME", (dir.path + "/data").c_str(), 1);
  EXPECT_EQ(platform::userDataFolder(), dir.path + "/data/arena");
  // Nothing created /data beforehand, so this shows that the call makes the whole path and does
  // not just name it.
  EXPECT_TRUE(fs::is_directory(dir.path + "/data/arena"));

  setenv("HOME", (dir.path + "/home").c_str(), 1);
  // An empty or relative value counts as unset, and the answer falls back to .local/share under
  // HOME.
  for (const char* ignored : {"", "relative/path"}) {
    setenv("XDG_DATA_HOME", ignored, 1);
    EXPECT_EQ(platform::userDataFolder(), dir.path + "/home/.local/share/arena");
  }
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(platform::userDataFolder(), dir.path + "/home/.local/share/arena");
  EXPECT_TRUE(fs::is_directory(dir.path + "/home/.local/share/arena"));
}

}  // namespace
