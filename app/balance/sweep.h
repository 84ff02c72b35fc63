// A sweep: variants of the game's design played over the same seeds. A sweep file is one JSON
// object naming the variants, in the order the report compares them (against the first), each
// with the template fields it sets:
//   {"baseline": {}, "uzi_faster": {"Weapon_uzi:Weapon.rateOfFire": 0.08}}
// A key is a field path rooted at a template ("TEMPLATE/PATH:Kind.field", app/fields): the
// template as its file is named, an object below it, a component kind on that object, a field
// (a dotted chain may follow references inside the template). The value is what the template
// file would hold there. The change is made on the template as it loads in each match's world,
// so every copy carries it, copies nested in other templates included: the guns the bots carry
// are copies of the Weapon_* templates inside Bot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/sim/simulator.h"
#include "engine/core/data.h"

namespace balance {

// Text of a sweep file, at most.
constexpr size_t kMaxSweepBytes = size_t{1} << 20;

struct Override {
  std::string key;  // "TEMPLATE/PATH:Kind.field"
  std::string templateName;
  engine::Json value;
};

struct Variant {
  std::string name;  // also the name of its folder in the report
  std::vector<Override> overrides;
};

// Checks the form of a sweep: one JSON object of at least one variant, no key twice anywhere,
// variant names usable as folder names (letters, digits, '_', '-' and '.', not first, at most
// 64), each variant an object keyed by template field paths. Throws std::runtime_error naming
// `where` and what is wrong.
std::vector<Variant> parseSweep(const std::string& text, const std::string& where);
// The file's text (at most kMaxSweepBytes), for parseSweep and for shipping to a cluster's
// workers unchanged.
std::string readSweepText(const std::string& file);

// Has `world` apply the variant's overrides to its templates as they load (before the scene).
void applyVariant(engine::World& world, std::shared_ptr<const Variant> variant);

// Plays nothing: for each variant loads the match scene and every template an override names,
// with the overrides, so that a template, object, kind or field that does not exist, or a value
// of the wrong type, is refused before the first match: std::runtime_error naming the variant,
// the override and the problem.
void checkVariants(const std::vector<Variant>& variants, const SimOptions& match);

// The variant of that name; std::runtime_error when the sweep has none.
const Variant& variantNamed(const std::vector<Variant>& variants, const std::string& name);

}  // namespace balance
