/*
 * Holds the deployment settings, read from a JSON file over a table of placeholders. values_
 * starts as a copy of the table and load() only changes keys already in it, so the table is also
 * the list of known settings. fromFile_ keeps just what the file supplied, for mask() to hide in a
 * text, while text(), integer() and fingerprint() work on values_.
 */
#include "engine/services/deployment.h"

#include <charconv>

#include "engine/core/data.h"
#include "engine/core/file_text.h"
#include "engine/core/log.h"

namespace engine {

const std::map<std::string, std::string>& Deployment::placeholders() {
  static const std::map<std::string, std::string> table = {
      {"adMediation.publisherId", std::string(64, '0')},
      {"analytics.androidGooglePlayApiKey", ""},
      {"analytics.iosFreeApiKey", ""},
      {"audioAds.appId", "0"},
      {"audience.appKey", "YOUR_APP_KEY"},
      {"videoChannel.url", "https://www.youtube.com/channel/CHANNEL_ID?sub_confirmation=1"},
      {"host.platformName", "VIVO"},
  };
  return table;
}

Deployment::Deployment(World& world) : world_(world), values_(placeholders()) {
  std::string file = world.contentDir() + "/" + kFileName;
  // A missing file is no error at startup, though load() reports one. The file is therefore tried
  // first, with a limit of 0: a result other than CannotOpen, TooLarge included, means it is there
  // to load.
  if (std::string probe; readFileText(file, 0, probe) != FileRead::CannotOpen) load(file);
}

bool Deployment::load(const std::string& file) {
  // Reset before reading, so a failed load leaves the placeholders and no setting of an earlier
  // file.
  values_ = placeholders();
  fromFile_.clear();
  std::string text;
  const FileRead read = readFileText(file, kMaxDataFileBytes, text);
  if (read == FileRead::CannotOpen) {
    world_.log().error(file + ": deployment settings not found; placeholders kept");
    return false;
  }
  if (read == FileRead::TooLarge) {
    world_.log().error(file + ": deployment settings of " + sizeLimitText(kMaxDataFileBytes) +
                       " or more; placeholders kept");
    return false;
  }
  // With false as the last argument a syntax error gives a discarded value, not an exception, and
  // is_object() turns it away.
  Json doc = Json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    world_.log().error(file + ": deployment settings are not a JSON object; placeholders kept");
    return false;
  }
  for (const auto& [section, entries] : doc.items()) {
    if (!entries.is_object()) {
      world_.log().error(file + ": " + section + " is not an object; ignored");
      continue;
    }
    for (const auto& [name, value] : entries.items()) {
      std::string key = section + "." + name;
      if (!values_.count(key)) {
        world_.log().error(file + ": unknown setting " + key + "; ignored");
        continue;
      }
      if (value.is_string()) {
        values_[key] = value.get<std::string>();
      } else if (value.is_number_integer()) {
        values_[key] = std::to_string(value.get<int64_t>());
      } else {
        world_.log().error(file + ": " + key + " must be text or a whole number; placeholder kept");
        continue;
      }
      fromFile_[key] = values_[key];
    }
  }
  return true;
}

std::string Deployment::text(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

int32_t Deployment::integer(const std::string& key) const {
  std::string t = text(key);
  int32_t v = 0;
  // The whole text must be the number: "12" gives 12, while "12px", an empty text and
  // "3000000000", too large for 32 bits, give 0.
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) {
    world_.log().error("deployment setting " + key + " is not a 32-bit whole number; 0 used");
    return 0;
  }
  return v;
}

std::string Deployment::mask(std::string text) const {
  for (const auto& [key, value] : fromFile_) {
    if (value.empty() || value == placeholders().at(key)) continue;
    std::string label = "<deployment " + key + ">";
    // The search goes on behind the inserted label, which might itself contain the value and would
    // then be replaced without end.
    for (size_t at = text.find(value); at != std::string::npos;
         at = text.find(value, at + label.size()))
      text.replace(at, value.size(), label);
  }
  return text;
}

uint64_t Deployment::fingerprint() const {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const std::string& text) {
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    h = (h ^ 0xFF) * 0x100000001b3ull;  // ends each text, so "ab"+"c" differs from "a"+"bc"
  };
  // The map runs in key order, so the order within the file does not matter. Placeholders count as
  // well: a file that repeats one gives the same result as a file without it.
  for (const auto& [key, value] : values_) {
    mix(key);
    mix(value);
  }
  return h;
}

}  // namespace engine
