// Stopping a store part way through its writes, as a kill -9 would, at every step in turn.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/store.h"

// The regular files of a folder, to put the folder back as it was before each stopped run.
class FolderSnapshot {
 public:
  explicit FolderSnapshot(const std::string& dir);
  // Removes everything in the folder and writes the saved files back.
  void restore() const;

 private:
  std::string dir_;
  std::map<std::string, std::string> files_;
};

// Runs `action` in a child process in which `store` ends the process at the start of its
// `step`-th folder-changing write step (counted from 1), with no clean-up, as a kill would.
// Returns true when the child was stopped there, false when it finished `action` first.
bool stoppedAtStep(engine::Store& store, int step, const std::function<void()>& action);

// The values a fresh store finds in DIR, and whether it logged anything (damage) on the way.
struct Reopened {
  engine::SettingsMap values;
  std::string log;
};
Reopened reopen(const std::string& dir);
