// The player settings store: text key -> 32-bit integer or text.
//
// Rules:
// - Reading an absent integer gives the default (0), an absent text the empty text.
// - Every write is durable when it returns: the whole map goes to a temporary file in the same
//   folder, is flushed to disk, and is renamed over the old file; the previous good file is
//   kept as a backup first.
// - A damaged, truncated or empty file never crashes the game and is never silently
//   overwritten: the store falls back to the backup and says so in the log; when both are
//   unreadable it starts empty, and keeps the damaged files aside (".damaged") before the first
//   write replaces them.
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

namespace engine {

class Store {
 public:
  using Value = std::variant<int32_t, std::string>;
  using Logger = std::function<void(const std::string&)>;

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

 private:
  void load();
  void save();
  // Moves the damaged files found by load aside, just before the first write replaces them.
  bool moveDamagedAside();
  void say(const std::string& line) const {
    if (logger_) logger_(line);
  }
  Logger logger_;
  std::string dir_;
  std::map<std::string, Value> values_;
  bool mainIsGood_ = false;  // settings.json holds a complete state, fit to become the backup
  bool unsaved_ = false;     // memory holds changes the file does not
  std::vector<std::string> damaged_;
};

}  // namespace engine
