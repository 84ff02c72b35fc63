// The dump line: fields, objects and the engine's records.
#include <charconv>
#include <cmath>

#include "app/driver/driver.h"
#include "app/driver/field_path.h"
#include "app/driver/scenario_error.h"
#include "engine/core/audio.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/store.h"
#include "engine/services/application.h"

namespace driver {

namespace {

// A float as the shortest decimal that reads back as the same float (0.1f prints as 0.1).
Json shortFloat(float f) {
  // JSON has no NaN or infinity, so both print as null.
  if (!std::isfinite(f)) return nullptr;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return static_cast<double>(f);
  // Parsing the short text back keeps the output short: 0.1f widened to double would print as
  // 0.10000000149011612. A whole value such as 1.0f becomes the text "1" and prints as an integer.
  return Json::parse(std::string(buf, end), nullptr, false);
}

Json vec(engine::Vec3 v) { return {shortFloat(v.x), shortFloat(v.y), shortFloat(v.z)}; }

// Handles a dump text that is not a registered word. An empty reference on the path gives null, a
// path ending at a component gives all its fields, and a field the component does not have stops
// the run.
Json field(Driver& d, const std::string& spec) {
  FieldTarget target = resolveField(d.world(), spec);
  if (target.emptyReference) return nullptr;
  if (target.field.empty()) return engine::data::dumpFields(*target.component);
  Json value;
  if (!engine::data::dumpField(*target.component, target.field, value))
    throw ScenarioError(target.component->kind().name() + " has no field " + target.field);
  return value;
}

Json objects(const std::vector<engine::ObjectRef>& refs) {
  Json list = Json::array();
  // References that no longer yield an object are left out, so the list can be shorter than refs.
  for (const engine::ObjectRef& r : refs)
    if (engine::GameObject* o = r.get()) list.push_back(engine::data::dumpObject(*o));
  return list;
}

// Answers the object form of a dump, such as {"tag": "Bot"}. Exactly one key is required, which
// also makes the begin() calls below valid.
Json selection(Driver& d, const Json& asked) {
  if (asked.size() != 1)
    throw ScenarioError("dump: expected one of tag, children, object; got " + shown(asked));
  const std::string& key = asked.begin().key();
  const Json& value = asked.begin().value();
  if (key == "tag") return objects(d.world().findAllWithTag(textArg(value, "tag")));
  if (key == "children") {
    engine::ObjectRef parent = resolveObject(d.world(), textArg(value, "children"));
    // A parent that resolves to nothing gives null, while one without children gives an empty
    // list, so a scenario can tell the two apart.
    if (!parent) return nullptr;
    return objects(parent->children());
  }
  if (key == "object") {
    engine::ObjectRef o = resolveObject(d.world(), textArg(value, "object"));
    return o ? engine::data::dumpObject(*o) : Json(nullptr);
  }
  throw ScenarioError("dump: unknown selection " + key);
}

// The value is complete before printDump is called, so a dump that throws prints no line at all.
void dump(Driver& d, const Json& asked, const Json&) {
  Json value;
  if (asked.is_object()) {
    value = selection(d, asked);
  } else {
    std::string word = textArg(asked, "dump");
    auto it = d.dumpWords().find(word);
    // Registered words are tried before field paths, so a word hides a path with the same text.
    // The lookup happens when the line runs, so words added after this command was registered are
    // found too.
    value = it != d.dumpWords().end() ? it->second(d) : field(d, word);
  }
  d.printDump(asked, value);
}

Json log(Driver& d) { return d.world().log().lines(); }

Json sounds(Driver& d) {
  Json list = Json::array();
  for (const engine::PlayedSound& s : d.world().audio().played())
    list.push_back({{"clip", s.clip},
                    {"position", vec(s.position)},
                    {"volume", shortFloat(s.volume)},
                    {"globalVolume", shortFloat(s.globalVolume)}});
  return list;
}

Json store(Driver& d) {
  Json values = Json::object();
  // The visit writes each value as the type the store holds, so numbers stay numbers and text
  // stays text. The capture renames key because a structured binding cannot be captured directly
  // before C++20.
  for (const auto& [key, value] : d.world().store().values())
    std::visit([&, &k = key](const auto& v) { values[k] = v; }, value);
  return values;
}

Json time(Driver& d) {
  const engine::Time& t = d.world().time();
  // Only timeScale goes through shortFloat; the other values are handed to JSON as they are.
  return {{"frame", t.frameCount},
          {"fixedSteps", t.fixedStepCount},
          {"time", t.time},
          {"realtime", t.realtime},
          {"timeScale", shortFloat(t.timeScale)}};
}

// The four axes the game reads, as the input gives them now (sticks, keys, set values).
Json axes(Driver& d) {
  const engine::Input& in = d.world().input();
  Json out = Json::object();
  for (const char* name : {"Horizontal", "Vertical", "Horizontal1", "Vertical1"})
    out[name] = shortFloat(in.axis(name));
  return out;
}

// The global volume of the moment (the settings' volume, or 0 while an advertisement mutes).
Json volume(Driver& d) { return shortFloat(d.world().audio().volume()); }

// Whether the game asked the application to end (the menu's quit question).
Json quit(Driver& d) {
  const engine::Application* app = d.world().findSystem<engine::Application>();
  // A world without an Application system answers false rather than failing.
  return app && app->quitRequested();
}

}  // namespace

// Commands and dump words live in separate tables, which is why "store" can be both a command that
// opens a store and a word that prints its values.
void addEngineDumps(Driver& d) {
  d.addCommand("dump", dump);
  d.addDump("log", log);
  d.addDump("sounds", sounds);
  d.addDump("store", store);
  d.addDump("time", time);
  d.addDump("axes", axes);
  d.addDump("volume", volume);
  d.addDump("quit", quit);
}

}  // namespace driver
