// The player settings store: text key -> 32-bit integer or text.
//
// Rules:
// - Reading an absent integer gives the default (0), an absent text the empty text.
// - Every write is durable when it returns (inside a Batch: when the outermost Batch ends):
//   the whole map goes to a temporary file in the same folder, is flushed to disk, and is
//   renamed over the old file; the previous good file is kept as a backup first. The temporary
//   file is created anew for each write and never through a link; a stale one (left by a write
//   that was stopped) is removed first.
// - A batch groups the writes of one operation: while a Batch lives, every change is seen at
//   once by readers but reaches the file only when the outermost Batch ends, all of them in one
//   durable write, so a stop at any moment leaves the file before the operation or after it.
//   Batches nest; a Batch left by an exception writes nothing (the changes stay in memory and
//   go with the next write).
// - Only a regular file of at most kMaxSettingsFileBytes (16 MiB) is read. Anything else, and
//   anything but exactly one JSON object with unique keys of integers and texts, is damaged. A
//   damaged file never crashes the game and is never silently overwritten: the store logs the
//   reason, falls back to the backup, and when both are unreadable it starts empty; it keeps the
//   damaged files aside (".damaged") before the first write replaces them.
// - A write whose file would pass the bound is refused with a log line and the file left as it
//   was, so the store never writes a file it would refuse to read.
// - Without a folder (open never called) the store lives in memory only.
// - A key holding the other type reads as the fallback, and the read is logged (a later write
//   of the asked type replaces the value). Texts are UTF-8; invalid bytes in a key
//   or text are replaced by U+FFFD when written, so what is read back matches the file.
// - A write that cannot reach the disk is logged; the value stays in memory, and flush() (the
//   platform calls it when the application goes to the background, where it may be killed)
//   writes it again. After a write that reached the disk, flush() writes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "settings_file.h"

namespace engine {

class Store {
 public:
  using Value = SettingsValue;
  using Logger = std::function<void(const std::string&)>;

  // The changes made while it lives reach the file in one write when the outermost one ends.
  class Batch {
   public:
    explicit Batch(Store& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Store& store_;
    int exceptions_;
  };

  Store() = default;
  explicit Store(Logger logger) : logger_(std::move(logger)) {}

  // Uses DIR/settings.json (the folder is created when missing, the file at the first write);
  // loads what is there.
  void open(const std::string& dir);
  const std::string& folder() const { return dir_; }

  bool hasKey(const std::string& key) const;
  int32_t getInt(const std::string& key, int32_t fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setInt(const std::string& key, int32_t value);
  void setString(const std::string& key, const std::string& value);
  const std::map<std::string, Value>& values() const { return values_; }
  // Writes what memory holds when the last write did not reach the disk; true when the file
  // holds it (or there is no folder).
  bool flush();

  // For tests that stop a write part way, as a kill would: runs before each step of a write
  // that changes the folder (the temporary file made and filled, a damaged file moved aside,
  // the backup kept, the file replaced).
  void setStepHook(std::function<void()> hook) { stepHook_ = std::move(hook); }

 private:
  void load();
  void changed();
  void save();
  // Moves the damaged files found by load aside, just before the first write replaces them.
  bool moveDamagedAside();
  int createTemp(const std::string& temp);
  void step() const {
    if (stepHook_) stepHook_();
  }
  void say(const std::string& line) const {
    if (logger_) logger_(line);
  }
  Logger logger_;
  std::function<void()> stepHook_;
  std::string dir_;
  std::map<std::string, Value> values_;
  bool mainIsGood_ = false;  // settings.json holds a complete state, fit to become the backup
  bool unsaved_ = false;     // memory holds changes the file does not
  std::vector<std::string> damaged_;
  int batches_ = 0;  // Batches alive
};

}  // namespace engine
