/*
 * Turns a sweep's text into variants and has a world change its templates as they load. parseSweep
 * judges only the form, since it has no templates to look at. checkVariants finds out whether the
 * overrides fit by loading the match once per variant, through the same applyVariant that installs
 * the adjuster. Problems met while a template loads travel as DataError, and checkVariants hands
 * them on as std::runtime_error.
 */
#include "app/balance/sweep.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

#include "app/fields/field_path.h"
#include "engine/core/file_text.h"
#include "engine/core/json_text.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace balance {

namespace {

using Ordered = nlohmann::ordered_json;

// Nesting a sweep needs: variants, overrides, a value of lists of structs.
constexpr int kMaxSweepDepth = 32;

// The name must stay a single path component: separators are not among the accepted characters,
// and refusing a leading dot also rules out "." and "..".
bool usableName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  // The cast matters: std::isalnum is undefined for a negative char, which a byte of UTF-8 text
  // can be.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  return true;
}

// The template a key starts at: the name before the first '/' or ':'.
std::string templateOf(const std::string& key, const std::string& where) {
  const size_t colon = key.find(':');
  const size_t slash = key.find('/');
  // A colon is required, and neither separator may come first, so the template name is never
  // empty.
  if (colon == std::string::npos || colon == 0 || slash == 0)
    throw std::runtime_error(where + ": \"" + key +
                             "\" is not a template field (TEMPLATE/PATH:Kind.field)");
  // A missing slash is npos, the largest size_t, so min then picks the colon.
  // "Weapon_uzi:Weapon.rateOfFire" gives "Weapon_uzi", and "Bot/Gun:Weapon.damage" gives "Bot".
  return key.substr(0, std::min(colon, slash));
}

// Parses with the JSON library, which keeps the last of two equal keys without a word: the
// callback stops at the second.
Ordered parseOrdered(const std::string& text, const std::string& where) {
  size_t at = 0;
  // Depth is measured on the raw text, so input nested too deeply is refused before the parser
  // sees it.
  if (engine::jsonTextDepth(text, kMaxSweepDepth, &at) > kMaxSweepDepth)
    throw std::runtime_error(where + ": nested deeper than " + std::to_string(kMaxSweepDepth) +
                             " levels (at byte " + std::to_string(at) + ")");
  // One set of keys for each object now open, innermost last. Two variants may therefore set the
  // same field, while a repeat within one object is caught.
  std::vector<std::set<std::string>> open;
  std::string twice;
  const Ordered::parser_callback_t seen = [&](int, Ordered::parse_event_t event, Ordered& value) {
    using Event = Ordered::parse_event_t;
    if (event == Event::object_start) open.emplace_back();
    if (event == Event::object_end && !open.empty()) open.pop_back();
    // insert reports false for a key already in the set. Only the first repeat is remembered, and
    // it is reported after parsing, so a syntax error anywhere in the text takes precedence.
    if (event == Event::key && !open.empty() &&
        !open.back().insert(value.get<std::string>()).second && twice.empty())
      twice = value.get<std::string>();
    return true;
  };
  Ordered j;
  try {
    j = Ordered::parse(text, seen);
  } catch (const Ordered::exception& e) {
    throw std::runtime_error(where + ": not valid JSON: " + e.what());
  }
  if (!twice.empty()) throw std::runtime_error(where + ": the key \"" + twice + "\" appears twice");
  return j;
}

// The override's change on a template as it loads; problems are the loader's DataError.
void applyOverride(engine::GameObject& root, const Override& o, const std::string& variant) {
  // This prefix names the variant and the override in each message, and also marks the errors that
  // already carry it.
  const std::string where = "variant \"" + variant + "\": \"" + o.key + "\": ";
  try {
    const fields::FieldTarget target = fields::resolveFieldInTree(root, o.key);
    if (target.emptyReference) throw engine::DataError(where + "a reference on the way is empty");
    if (target.field.empty()) throw engine::DataError(where + "name a field after the kind");
    engine::data::setField(*target.component, target.field, o.value, root.ref());
  } catch (const fields::FieldPathError& e) {
    throw engine::DataError(where + e.what());
  } catch (const engine::DataError& e) {
    const std::string what = e.what();
    // An error thrown above already starts with the prefix and passes unchanged; one from setField
    // gets it added, so the prefix does not appear twice.
    if (what.rfind(where, 0) == 0) throw;
    throw engine::DataError(where + what);
  }
}

}  // namespace

std::vector<Variant> parseSweep(const std::string& text, const std::string& where) {
  const Ordered j = parseOrdered(text, where);
  if (!j.is_object() || j.empty())
    throw std::runtime_error(where +
                             ": a sweep is a JSON object of variants, "
                             "{\"NAME\": {\"TEMPLATE/PATH:Kind.field\": value, ...}, ...}");
  std::vector<Variant> variants;
  // The ordered JSON type keeps the file's order, which decides the variant the others are
  // compared with.
  for (const auto& [name, overrides] : j.items()) {
    if (!usableName(name))
      throw std::runtime_error(where + ": the variant name " + engine::jsonPreview(name, 40) +
                               " is not a folder name (letters, digits, _ - and ., not first; "
                               "at most 64)");
    if (!overrides.is_object())
      throw std::runtime_error(where + ": variant \"" + name +
                               "\" is not an object of template fields");
    // A variant with an empty object is kept, with no overrides: it plays the game as it is.
    Variant& v = variants.emplace_back();
    v.name = name;
    // Going through text converts each value from the ordered JSON type to engine::Json.
    for (const auto& [key, value] : overrides.items())
      v.overrides.push_back({key, templateOf(key, where + ": variant \"" + name + "\""),
                             engine::Json::parse(value.dump())});
  }
  return variants;
}

std::string readSweepText(const std::string& file) {
  std::string text;
  switch (engine::readFileText(file, kMaxSweepBytes, text)) {
    case engine::FileRead::CannotOpen:
      throw std::runtime_error("cannot read the sweep " + file);
    case engine::FileRead::TooLarge:
      throw std::runtime_error("the sweep " + file + " is " +
                               engine::sizeLimitText(kMaxSweepBytes));
    case engine::FileRead::Ok:
      break;
  }
  return text;
}

void applyVariant(engine::World& world, std::shared_ptr<const Variant> variant) {
  // Without overrides no adjuster is installed.
  if (variant->overrides.empty()) return;
  // The adjuster holds its own share of the variant, because it runs later, whenever a template
  // loads, and the caller's pointer may be gone by then.
  world.resources().setTemplateAdjuster(
      [variant](const std::string& name, engine::GameObject& root) {
        // Overrides of one template are applied in the order of the sweep file, so a later one
        // works on the result of those before it.
        for (const Override& o : variant->overrides)
          if (o.templateName == name) applyOverride(root, o, variant->name);
      });
}

void checkVariants(const std::vector<Variant>& variants, const SimOptions& match) {
  for (const Variant& v : variants) {
    if (v.overrides.empty()) continue;
    // A copy, so the caller's options keep their own prepareWorld; in the copy it is replaced.
    SimOptions options = match;
    auto shared = std::make_shared<const Variant>(v);
    options.prepareWorld = [shared](engine::World& world) { applyVariant(world, shared); };
    Simulator sim(options);
    try {
      // Loading runs the adjuster on the templates the scene brings in. An override of any other
      // template would go unchecked, so the loop after it asks for each one by name.
      sim.load();
      // Templates the match loads only when it needs them.
      for (const Override& o : v.overrides)
        if (!sim.world().resources().requireTemplate(o.templateName).root)
          throw engine::DataError("variant \"" + v.name + "\": \"" + o.key +
                                  "\": no template named " + o.templateName);
    } catch (const engine::DataError& e) {
      throw std::runtime_error(e.what());
    }
  }
}

// The reference points into the caller's vector and is valid only as long as that element is.
const Variant& variantNamed(const std::vector<Variant>& variants, const std::string& name) {
  for (const Variant& v : variants)
    if (v.name == name) return v;
  throw std::runtime_error("the sweep has no variant \"" + name + "\"");
}

}  // namespace balance
