/*
 * Reads and writes the player's settings through one table of rules, each with a store key, a
 * range, a step and a fallback. A read checks the stored value against its rule and returns the
 * fallback if it fails, leaving the store unchanged; a write fits the value to the rule first.
 * values collects the settings, converted from stored integers to the scales, flags and fractions
 * of its result.
 */
#include "ui/player_settings.h"

#include <algorithm>
#include <variant>

namespace player_settings {

bool Rule::allows(int32_t value) const {
  // In 64 bits: a stored value may be anything an int32 holds.
  const int64_t v = value;
  // Steps count from min, not from zero: 30..60 in steps of 30 allows just 30 and 60. The step
  // must not be zero.
  return v >= min && v <= max && (v - min) % step == 0;
}

std::string Rule::text(int32_t value) const {
  switch (shown) {
    case Shown::kPercent:
      return std::to_string(value) + "%";
    case Shown::kSwitch:
      return value != 0 ? "开" : "关";
    case Shown::kNumber:
      break;
  }
  return std::to_string(value);
}

const std::vector<Rule>& rules() {
  // Each fallback has to satisfy its own rule, because read returns it unchecked.
  static const std::vector<Rule> all = {
      {"volume", "settings.volume", 0, 100, 10, 100, Shown::kPercent},
      {"leftHanded", "settings.leftHanded", 0, 1, 1, 0, Shown::kSwitch},
      {"stickSize", "settings.stickSize", 60, 150, 10, 100, Shown::kPercent},
      {"stickTransparency", "settings.stickTransparency", 0, 80, 10, 0, Shown::kPercent},
      {"frameCap", "settings.frameCap", 30, 60, 30, 60, Shown::kNumber},
      {"showFps", "settings.showFps", 0, 1, 1, 0, Shown::kSwitch},
  };
  return all;
}

// The pointer stays valid after the call because the table is static; an unknown name gives null.
const Rule* find(std::string_view name) {
  for (const Rule& r : rules())
    if (r.name == name) return &r;
  return nullptr;
}

int32_t read(const engine::Store& store, const Rule& rule, const Reporter& report) {
  // Looked up in the map rather than through getInt, which would report a text on every read
  // of the frame-by-frame readers.
  const auto& stored = store.values();
  const auto it = stored.find(rule.key);
  // A key not stored yet is no error, so it goes unreported.
  if (it == stored.end()) return rule.fallback;
  const auto* value = std::get_if<int32_t>(&it->second);
  if (value && rule.allows(*value)) return *value;
  if (report) {
    const std::string held =
        value ? std::to_string(*value) + ", not one of " + std::to_string(rule.min) + ".." +
                    std::to_string(rule.max) + " in steps of " + std::to_string(rule.step)
              : std::string("a text, not a number");
    report("settings: \"" + rule.key + "\" holds " + held + "; using " +
           std::to_string(rule.fallback));
  }
  return rule.fallback;
}

int32_t read(const engine::Store& store, std::string_view name, const Reporter& report) {
  const Rule* rule = find(name);
  // An unknown name reads as 0, without a report.
  return rule ? read(store, *rule, report) : 0;
}

void write(engine::Store& store, const Rule& rule, int32_t value) {
  // Clamps, then rounds down to a step: for 60..150 by 10, 87 is stored as 80 and 200 as 150.
  const int64_t held = std::clamp<int64_t>(value, rule.min, rule.max);
  store.setInt(rule.key, static_cast<int32_t>(held - (held - rule.min) % rule.step));
}

Values values(const engine::Store& store, const Reporter& report) {
  auto get = [&](std::string_view name) { return read(store, name, report); };
  Values v;
  v.volume = static_cast<float>(get("volume")) / 100;
  v.leftHanded = get("leftHanded") != 0;
  v.stickScale = static_cast<float>(get("stickSize")) / 100;
  // Stored as transparency but returned as opacity: 80 becomes 0.2.
  v.stickOpacity = 1 - static_cast<float>(get("stickTransparency")) / 100;
  v.framesPerSecond = get("frameCap");
  v.showFps = get("showFps") != 0;
  return v;
}

}  // namespace player_settings
