/*
 * Ends a store's write at a chosen step in a forked child, then lets a test look at what is left
 * on disk or put the folder back.
 */
#include "support/stopped_write.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
constexpr int kStopped = 42;
}

FolderSnapshot::FolderSnapshot(const std::string& dir) : dir_(dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Subfolders are not captured, yet restore() empties the whole folder, so they do not come
    // back.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files_[entry.path().filename().string()] = bytes.str();
  }
}

void FolderSnapshot::restore() const {
  for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : files_)
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
}

bool stoppedAtStep(engine::Store& store, int step, const std::function<void()>& action) {
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return false;
  }
  if (child == 0) {
    int count = 0;
    // Steps count from 1: with step 3 two hook calls pass and the third ends the child at once,
    // without running destructors.
    store.setStepHook([&count, step] {
      if (++count == step) _exit(kStopped);
    });
    action();
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != kStopped)) {
    ADD_FAILURE() << "the writer failed, status " << status;
    return false;
  }
  // False without a recorded failure means that the action finished in fewer than `step` steps.
  return WEXITSTATUS(status) == kStopped;
}

Reopened reopen(const std::string& dir) {
  Reopened r;
  engine::Store store([&r](const std::string& line) { r.log += line + "\n"; });
  store.open(dir);
  r.values = store.values();
  return r;
}
