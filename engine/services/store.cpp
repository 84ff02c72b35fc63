/*
 * Keeps a map of settings in memory and mirrors it in settings.json inside the opened folder.
 * open() resets the state and load() reads the main file, then the backup if needed; each setter
 * changes the map and runs save(), which rewrites the whole file through a temporary one.
 * mainIsGood_ decides whether the current file may become the backup, damaged_ lists files to move
 * aside before the new one goes in, and unsaved_ tells flush() whether to try again.
 */
#include "engine/services/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/utf8.h"

namespace engine {

namespace {

const char* const kFile = "settings.json";

std::string errorText() { return std::strerror(errno); }

enum class ReadResult { kOk, kMissing, kDamaged };

// Reads and checks one settings file. The file is ours alone, so anything that is not an object
// of 32-bit integers and texts means damage, and the whole file is refused rather than half-used.
ReadResult readFile(const std::string& path, std::map<std::string, Store::Value>& out,
                    std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a file that is not there counts as missing; another failure, such as denied permission,
    // is treated as damage, so load() lists the file to be moved aside.
    if (errno == ENOENT) return ReadResult::kMissing;
    why = errorText();
    return ReadResult::kDamaged;
  }
  std::string text;
  char buf[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = errorText();
      ::close(fd);
      return ReadResult::kDamaged;
    }
    if (got == 0) break;
    text.append(buf, static_cast<size_t>(got));
  }
  ::close(fd);
  if (text.empty()) {
    why = "empty file";
    return ReadResult::kDamaged;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  } catch (const std::exception& e) {
    why = e.what();
    return ReadResult::kDamaged;
  }
  if (doc.is_discarded()) {
    why = "not valid JSON (truncated or garbage)";
    return ReadResult::kDamaged;
  }
  if (!doc.is_object()) {
    why = "not a JSON object";
    return ReadResult::kDamaged;
  }
  std::map<std::string, Store::Value> values;
  // The parser marks whole numbers without a minus sign as unsigned and negative ones as signed,
  // so 5 and -5 take different branches. 2147483647 is accepted, 2147483648 is refused, and so is
  // 3.0, which parses as a float.
  for (const auto& [key, v] : doc.items()) {
    if (v.is_string()) {
      values.emplace(key, v.get<std::string>());
    } else if (v.is_number_integer() && !v.is_number_unsigned() &&
               v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
               v.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
      values.emplace(key, static_cast<int32_t>(v.get<int64_t>()));
    } else if (v.is_number_unsigned() &&
               v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      values.emplace(key, static_cast<int32_t>(v.get<uint64_t>()));
    } else {
      why = "key \"" + key + "\" holds neither a 32-bit integer nor a text";
      return ReadResult::kDamaged;
    }
  }
  // Assigned only after every entry has passed, so a refused file leaves the caller's map
  // untouched and load() can try the backup with the same map.
  out = std::move(values);
  return ReadResult::kOk;
}

bool writeAll(int fd, const std::string& text) {
  // write() may take fewer bytes than asked: if 100 of 250 go out, the next round starts at byte
  // 100 with 150 left.
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// A free name for a damaged file, so an older damaged copy is never replaced, however many
// there are already.
std::string damagedName(const std::string& path) {
  // The first copy becomes settings.json.damaged, the next settings.json.damaged.1, then
  // settings.json.damaged.2.
  std::string name = path + ".damaged";
  for (uint64_t i = 1; exists(name); ++i) name = path + ".damaged." + std::to_string(i);
  return name;
}

const char* typeName(const Store::Value& v) {
  return std::holds_alternative<int32_t>(v) ? "an integer" : "a text";
}

bool syncFolder(const std::string& dir) {
  // A rename changes the folder, not the file's contents, so the folder needs its own fsync() for
  // the new name to survive a power loss.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

void Store::open(const std::string& dir) {
  dir_ = dir;
  values_.clear();
  mainIsGood_ = false;
  unsaved_ = false;
  damaged_.clear();
  if (dir_.empty()) {
    say("store: no folder given; settings stay in memory");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) say("store: cannot create folder " + dir_ + ": " + ec.message());
  load();
}

void Store::load() {
  const std::string main = dir_ + "/" + kFile;
  const std::string backup = main + ".bak";
  std::string why;
  const ReadResult first = readFile(main, values_, why);
  if (first == ReadResult::kOk) {
    mainIsGood_ = true;
    return;
  }
  if (first == ReadResult::kDamaged) {
    say("store: " + main + " is damaged (" + why + ")");
    damaged_.push_back(main);
  }
  std::string whyBackup;
  const ReadResult second = readFile(backup, values_, whyBackup);
  // mainIsGood_ stays false here, so the next save() leaves the backup that was just read in place
  // instead of replacing it.
  if (second == ReadResult::kOk) {
    say("store: loaded the backup " + backup);
    return;
  }
  if (second == ReadResult::kDamaged) {
    say("store: the backup " + backup + " is damaged too (" + whyBackup + ")");
    damaged_.push_back(backup);
  }
  if (!damaged_.empty()) say("store: no readable settings; starting empty");
}

bool Store::moveDamagedAside() {
  while (!damaged_.empty()) {
    // This is a reference into damaged_, so the entry is popped only after its last use. Entries
    // leave one at a time, and a failed move keeps the rest for the next save().
    const std::string& path = damaged_.back();
    const std::string aside = damagedName(path);
    if (::rename(path.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
      say("store: cannot move " + path + " aside: " + errorText() + "; not writing");
      return false;
    }
    say("store: kept the damaged file as " + aside);
    damaged_.pop_back();
  }
  return true;
}

void Store::save() {
  if (dir_.empty()) return;
  // Set before anything can fail and cleared only after the final rename, so each early return
  // below leaves the work for flush().
  unsaved_ = true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      doc[key] = *i;
    } else {
      doc[key] = std::get<std::string>(value);
    }
  }
  std::string text;
  try {
    // The setters keep every text valid UTF-8; replace only guards against a slip.
    text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  } catch (const std::exception& e) {
    say(std::string("store: cannot encode settings: ") + e.what());
    return;
  }

  const std::string main = dir_ + "/" + kFile;
  const std::string temp = main + ".tmp";
  const std::string backup = main + ".bak";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    say("store: cannot write " + temp + ": " + errorText());
    return;
  }
  // The data must be on disk before the rename; otherwise a crash could leave settings.json naming
  // an incomplete file.
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const std::string writeError = errorText();
  ::close(fd);
  if (!written) {
    say("store: cannot write " + temp + ": " + writeError);
    ::unlink(temp.c_str());
    return;
  }
  // Done only once the new text is complete on disk, so a failed write leaves the damaged files
  // where they were.
  if (!moveDamagedAside()) {
    ::unlink(temp.c_str());
    return;
  }
  // link() refuses a name that already exists, so the old backup is removed first.
  if (mainIsGood_) {
    // A hard link keeps settings.json in place at every moment; where the file system has no
    // links, the old file is renamed instead and load falls back to it if we stop in between.
    ::unlink(backup.c_str());
    if (::link(main.c_str(), backup.c_str()) != 0 && ::rename(main.c_str(), backup.c_str()) != 0) {
      say("store: cannot keep the backup " + backup + ": " + errorText());
    }
  }
  if (::rename(temp.c_str(), main.c_str()) != 0) {
    say("store: cannot replace " + main + ": " + errorText());
    ::unlink(temp.c_str());
    return;
  }
  mainIsGood_ = true;
  unsaved_ = false;
  if (!syncFolder(dir_)) say("store: cannot flush folder " + dir_ + ": " + errorText());
}

bool Store::flush() {
  if (unsaved_) save();
  // save() clears unsaved_ only on success, so the flag doubles as its result. Without a folder
  // save() returns before setting it, and this gives true.
  return !unsaved_;
}

// The setters store cleaned keys, so each lookup cleans its key the same way; otherwise a key with
// invalid bytes would not be found again.
bool Store::hasKey(const std::string& key) const { return values_.count(validUtf8(key)) > 0; }

int32_t Store::getInt(const std::string& key, int32_t fallback) const {
  const auto it = values_.find(validUtf8(key));
  if (it == values_.end()) return fallback;
  const auto* i = std::get_if<int32_t>(&it->second);
  if (i) return *i;
  say("store: \"" + it->first + "\" holds " + typeName(it->second) + ", not an integer; reading " +
      std::to_string(fallback));
  return fallback;
}

std::string Store::getString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(validUtf8(key));
  if (it == values_.end()) return fallback;
  const auto* s = std::get_if<std::string>(&it->second);
  if (s) return *s;
  say("store: \"" + it->first + "\" holds " + typeName(it->second) +
      ", not a text; reading the default");
  return fallback;
}

void Store::setInt(const std::string& key, int32_t value) {
  // Assigning replaces a value of either type. With a folder open, each setter call rewrites and
  // flushes the whole file, so setting many keys in a row costs as many disk flushes.
  values_[validUtf8(key)] = value;
  save();
}

void Store::setString(const std::string& key, const std::string& value) {
  values_[validUtf8(key)] = validUtf8(value);
  save();
}

}  // namespace engine
