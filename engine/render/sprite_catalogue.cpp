#include "engine/render/sprite_catalogue.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/file_text.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// More than a phone's shorter side: a bigger least size is a mistake in the file.
constexpr float kMaxMinDp = 360;

void say(Log* log, const std::string& line) {
  if (log) log->write(line);
}

// Succeeds only for an array of exactly `n` finite numbers. The length is checked before anything
// is written, but a bad element leaves the earlier ones in `out`, so callers use `out` only on
// success.
bool readNumbers(const Json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

// One entry; a bad field keeps its default and is reported.
SpriteLook readLook(const std::string& name, const Json& j, Log* log) {
  SpriteLook look;
  auto bad = [&](const char* field) {
    say(log, "sprite catalogue: \"" + name + "\": bad " + field + ", default kept");
  };
  if (!j.is_object()) {
    bad("entry");
    return look;
  }
  if (j.contains("size")) {
    float v[2];
    if (readNumbers(j["size"], v, 2) && v[0] > 0 && v[1] > 0)
      look.size = {v[0], v[1]};
    else
      bad("size");
  }
  if (j.contains("pivot")) {
    float v[2];
    if (readNumbers(j["pivot"], v, 2))
      look.pivot = {v[0], v[1]};
    else
      bad("pivot");
  }
  if (j.contains("shape")) {
    if (j["shape"].is_string())
      look.shape = j["shape"].get<std::string>();
    else
      bad("shape");
  }
  if (j.contains("color")) {
    // Alpha starts at 1 for colours of three numbers. With [0.3, 0.5, 0.9] the four-number read
    // fails on length and leaves `v` alone, then the three-number read fills the rest, giving
    // alpha 1.
    float v[4] = {1, 1, 1, 1};
    if (readNumbers(j["color"], v, 4) || readNumbers(j["color"], v, 3))
      look.color = {v[0], v[1], v[2], v[3]};
    else
      bad("color");
  }
  if (j.contains("tile")) {
    if (j["tile"].is_number() && std::isfinite(j["tile"].get<float>()) &&
        j["tile"].get<float>() >= 0)
      look.tile = j["tile"].get<float>();
    else
      bad("tile");
  }
  if (j.contains("minDp")) {
    // Zero is allowed and means no least size; a value above the limit is refused, not clamped, so
    // 400 leaves the default 0.
    if (j["minDp"].is_number() && std::isfinite(j["minDp"].get<float>()) &&
        j["minDp"].get<float>() >= 0 && j["minDp"].get<float>() <= kMaxMinDp)
      look.minDp = j["minDp"].get<float>();
    else
      bad("minDp");
  }
  return look;
}

}  // namespace

SpriteCatalogue SpriteCatalogue::parse(const std::string& text, Log* log) {
  SpriteCatalogue c;
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // check catches together with valid JSON that is not an object.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    say(log, "sprite catalogue: not a JSON object; every sprite gets the default look");
    return c;
  }
  if (j.contains("standIns")) {
    if (!j["standIns"].is_object()) {
      say(log, "sprite catalogue: \"standIns\" is not an object");
    } else {
      for (const auto& [tag, kind] : j["standIns"].items()) {
        // A kind that is not a string becomes empty text and so ends in the same report as an
        // unknown word.
        std::string k = kind.is_string() ? kind.get<std::string>() : "";
        if (k == "body")
          c.standIns_[tag] = StandIn::Body;
        else if (k == "block")
          c.standIns_[tag] = StandIn::Block;
        else
          say(log, "sprite catalogue: stand-in of \"" + tag + "\" is neither body nor block");
      }
    }
  }
  if (!j.contains("sprites")) return c;
  if (!j["sprites"].is_object()) {
    say(log, "sprite catalogue: \"sprites\" is not an object");
    return c;
  }
  for (const auto& [name, entry] : j["sprites"].items())
    c.looks_[name] = readLook(name, entry, log);
  return c;
}

SpriteCatalogue SpriteCatalogue::load(const std::string& file, Log* log) {
  std::string text;
  switch (readFileText(file, kMaxDataFileBytes, text)) {
    // A file that cannot be opened gives an empty catalogue without a log line, since having none
    // is allowed.
    case FileRead::CannotOpen:
      return {};
    case FileRead::TooLarge:
      say(log, "sprite catalogue: " + file + " is " + sizeLimitText(kMaxDataFileBytes) +
                   " or larger; not read");
      return {};
    case FileRead::Ok:
      break;
  }
  return parse(text, log);
}

SpriteCatalogue SpriteCatalogue::forContent(const std::string& contentDir, Log* log) {
  return load(contentDir + "/resources/art/sprites.json", log);
}

// The reference points into this catalogue, to a stored look or the shared default, so it must not
// outlive it.
const SpriteLook& SpriteCatalogue::look(const std::string& name) const {
  auto it = looks_.find(name);
  return it == looks_.end() ? default_ : it->second;
}

}  // namespace engine
