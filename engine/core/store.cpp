/*
 * Keeps the settings in a map in memory and mirrors that map to a JSON file. open resets the
 * state, and load fills the map from the main file or, failing that, from the backup. The setters
 * go through changed, which saves at once or leaves the write to the outermost Batch. save keeps a
 * fixed order: temporary file written and flushed, damaged files moved aside, backup renewed,
 * temporary file renamed into place. unsaved_ stays set until that last rename succeeds, and flush
 * and Batch go by it to decide whether a write is due.
 */
#include "engine/core/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>

#include "engine/core/errno_text.h"
#include "engine/core/utf8.h"

namespace engine {

namespace {

const char* const kFile = "settings.json";

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // write may take only a part: if it takes 4096 of 10000 bytes, the next round starts at offset
    // 4096 with 5904 left. A result of 0 counts as failure, so the loop cannot spin without
    // progress.
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

bool exists(const std::string& path) {
  struct stat st;
  // lstat looks at the name itself, so a link whose target is gone still counts as taken.
  return ::lstat(path.c_str(), &st) == 0;
}

// A free name for a damaged file, so an older damaged copy is never replaced, however many
// there are already.
std::string damagedName(const std::string& path) {
  std::string name = path + ".damaged";
  for (uint64_t i = 1; exists(name); ++i) name = path + ".damaged." + std::to_string(i);
  return name;
}

const char* typeName(const Store::Value& v) {
  return std::holds_alternative<int32_t>(v) ? "an integer" : "a text";
}

bool syncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // A rename is recorded in the folder, not in the file, so the folder needs its own fsync for the
  // new name to survive a power loss.
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

void Store::open(const std::string& dir) {
  dir_ = dir;
  values_.clear();
  unsaved_ = false;
  mainIsGood_ = false;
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
  const SettingsRead first = readSettingsFile(main, values_, why);
  if (first == SettingsRead::kOk) {
    mainIsGood_ = true;
    return;
  }
  if (first == SettingsRead::kDamaged) {
    say("store: " + main + " is damaged (" + why + ")");
    damaged_.push_back(main);
  }
  std::string whyBackup;
  const SettingsRead second = readSettingsFile(backup, values_, whyBackup);
  // mainIsGood_ stays false here, so the next save leaves this backup in place instead of
  // replacing it with a main file that is damaged or absent.
  if (second == SettingsRead::kOk) {
    say("store: loaded the backup " + backup);
    return;
  }
  if (second == SettingsRead::kDamaged) {
    say("store: the backup " + backup + " is damaged too (" + whyBackup + ")");
    damaged_.push_back(backup);
  }
  if (!damaged_.empty()) say("store: no readable settings; starting empty");
}

bool Store::moveDamagedAside() {
  while (!damaged_.empty()) {
    const std::string& path = damaged_.back();
    const std::string aside = damagedName(path);
    step();
    // With ENOENT there is nothing left to preserve. An entry leaves the list only after this
    // check, so after a failure the next save takes up the remaining ones.
    if (::rename(path.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
      say("store: cannot move " + path + " aside: " + errnoText() + "; not writing");
      return false;
    }
    say("store: kept the damaged file as " + aside);
    damaged_.pop_back();
  }
  return true;
}

// Creates the temporary file afresh: never through a link someone left under its name (the
// write would land in the link's target, and the link become settings.json), and never into
// the half-written file of a write that was stopped.
int Store::createTemp(const std::string& temp) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  // O_EXCL makes an existing name fail with EEXIST, links included, and unlink removes the link
  // itself, not its target. There is one retry; if that fails too, errno is left for save to
  // report.
  int fd = ::open(temp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST) {
    step();
    if (::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), kFlags, 0644);
  }
  return fd;
}

void Store::save() {
  if (dir_.empty()) return;
  // Until this write succeeds, what is in memory is not in the file.
  unsaved_ = true;
  std::string text;
  try {
    text = encodeSettings(values_);
  } catch (const std::exception& e) {
    say(std::string("store: cannot encode settings: ") + e.what());
    return;
  }
  const std::string main = dir_ + "/" + kFile;
  if (text.size() > kMaxSettingsFileBytes) {
    say("store: the settings would take " + std::to_string(text.size()) + " bytes, over the " +
        std::to_string(kMaxSettingsFileBytes >> 20) + " MiB a settings file may hold; " + main +
        " is left as it was");
    return;
  }

  const std::string temp = main + ".tmp";
  const std::string backup = main + ".bak";
  step();
  const int fd = createTemp(temp);
  if (fd < 0) {
    say("store: cannot write " + temp + ": " + errnoText());
    return;
  }
  step();
  // The bytes must be on disk before the rename below; otherwise a power loss could leave
  // settings.json naming a file without its content.
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  // Taken before close and unlink, which may change errno.
  const std::string writeError = errnoText();
  ::close(fd);
  if (!written) {
    say("store: cannot write " + temp + ": " + writeError);
    ::unlink(temp.c_str());
    return;
  }
  if (!moveDamagedAside()) {
    ::unlink(temp.c_str());
    return;
  }
  // link refuses a name that exists, so the old backup is removed first. When neither link nor
  // rename works, the failure is logged and the write goes on.
  if (mainIsGood_) {
    // A hard link keeps settings.json in place at every moment; where the file system has no
    // links, the old file is renamed instead and load falls back to it if we stop in between.
    step();
    ::unlink(backup.c_str());
    step();
    if (::link(main.c_str(), backup.c_str()) != 0 && ::rename(main.c_str(), backup.c_str()) != 0) {
      say("store: cannot keep the backup " + backup + ": " + errnoText());
    }
  }
  step();
  if (::rename(temp.c_str(), main.c_str()) != 0) {
    say("store: cannot replace " + main + ": " + errnoText());
    ::unlink(temp.c_str());
    return;
  }
  mainIsGood_ = true;
  unsaved_ = false;
  if (!syncFolder(dir_)) say("store: cannot flush folder " + dir_ + ": " + errnoText());
}

void Store::changed() {
  if (batches_ > 0) {
    unsaved_ = true;
  } else {
    save();
  }
}

// The count at entry is the baseline: a Batch made while one exception is already unwinding stores
// 1 and still writes if it ends at 1, while a new exception passing through it gives 2 and holds
// the write back.
Store::Batch::Batch(Store& store) : store_(store), exceptions_(std::uncaught_exceptions()) {
  ++store_.batches_;
}

Store::Batch::~Batch() {
  if (--store_.batches_ > 0 || !store_.unsaved_) return;
  // An operation cut short by an exception may have made only part of its changes.
  if (std::uncaught_exceptions() > exceptions_) return;
  store_.save();
}

bool Store::flush() {
  if (unsaved_) save();
  return !unsaved_;
}

// Lookups clean the key just as the setters do, so a key with invalid bytes finds its entry. Keys
// that differ only in such bytes can meet: a followed by FF and a followed by FE both become a
// followed by U+FFFD.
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
  values_[validUtf8(key)] = value;
  changed();
}

void Store::setString(const std::string& key, const std::string& value) {
  values_[validUtf8(key)] = validUtf8(value);
  changed();
}

}  // namespace engine
