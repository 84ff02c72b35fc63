// The player's own settings (sound, the sticks, the frame rate), kept in the settings store
// beside the game's progress. Every key starts with "settings.", which none of the progress keys
// does ("money", "boughtSmiles3", "name", ...), so the two never meet.
//
// Each setting is a whole number with a range and a step; its default is how the game plays
// without it. Reading never writes: an absent key reads as the default, and a stored value that
// is a text, lies outside the range or off the steps reads as the default too, and is reported
// when a reporter is given (the bad value stays stored until the player sets that setting, and
// no other key is touched).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/services.h"

namespace player_settings {

enum class Shown {
  kPercent,  // "80%"
  kSwitch,   // "开" for 1, "关" for 0
  kNumber,   // "60"
};

struct Rule {
  std::string name;  // what the panel's buttons pass: "volume"
  std::string key;   // the store key: "settings.volume"
  int32_t min, max, step, fallback;
  Shown shown;
  // Within the range and on a step from `min`.
  bool allows(int32_t value) const;
  // The stored value as the player sees it on the panel.
  std::string text(int32_t value) const;
};

// Every setting, in the panel's order.
const std::vector<Rule>& rules();
// The rule of a name; null for a name that is none.
const Rule* find(std::string_view name);

using Reporter = std::function<void(const std::string&)>;

// One setting as stored, or its default (see above).
int32_t read(const engine::Store& store, const Rule& rule, const Reporter& report = {});
// By name; the fallback of the rule. Unknown names are a slip in the code: they read 0.
int32_t read(const engine::Store& store, std::string_view name, const Reporter& report = {});
// Stores the value, held within the range and moved down onto a step.
void write(engine::Store& store, const Rule& rule, int32_t value);

// The stored settings as the game applies them.
struct Values {
  float volume = 1;         // the global volume, 0..1
  bool leftHanded = false;  // the move stick on the right, the aim stick on the left
  float stickScale = 1;     // the sticks' size against the screen's design
  float stickOpacity = 1;   // 1: as the screen draws them; 0.2 at the most transparent
  int32_t framesPerSecond = 60;
  bool showFps = false;
};
Values values(const engine::Store& store, const Reporter& report = {});

}  // namespace player_settings
