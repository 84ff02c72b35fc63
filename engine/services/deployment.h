// Deployment settings: the publisher id, API keys, application ids and keys, the link of the
// video-channel button and the desktop stand-in host's store build. They are read from a file
// kept out of version control (content/deployment.json beside the committed
// content/deployment.sample.json, which lists every key with a placeholder).
//
// Rules:
// - A missing file leaves every placeholder and the game runs; a damaged file, an unknown key
//   or a value of the wrong type is an engine error report that names the file and the key
//   (never the value) and leaves that key's placeholder.
// - Values are never logged. Anything the engine shows or dumps that may carry one goes
//   through mask(), which replaces every value read from the file with "<deployment KEY>".
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "../core/world.h"

namespace engine {

class Deployment : public Service {
 public:
  static constexpr const char* kFileName = "deployment.json";

  // Reads CONTENT/deployment.json when there is one.
  explicit Deployment(World& world);

  // Replaces the settings with those of `file` (placeholders for what it leaves out). False
  // when the file is missing or damaged.
  bool load(const std::string& file);

  std::string text(const std::string& key) const;
  int32_t integer(const std::string& key) const;
  // Whether the key's value came from the file.
  bool isSet(const std::string& key) const { return fromFile_.count(key) > 0; }
  std::string mask(std::string text) const;
  // A 64-bit digest of every value (a replay keeps it to tell whether the settings it plays
  // with are those it was recorded with, without keeping the values themselves).
  uint64_t fingerprint() const;

  // Every key with its placeholder.
  static const std::map<std::string, std::string>& placeholders();

 private:
  World& world_;
  std::map<std::string, std::string> values_;
  std::map<std::string, std::string> fromFile_;
};

}  // namespace engine
