// Scenario lines that put things in the arena: a template copy at a point or at an object, and
// an object moved to a point. They let a scenario set up a case (a pickup under the player, a
// player next to a bot) that play would reach only by chance.
#include "app/driver/driver.h"
#include "app/driver/field_path.h"
#include "app/driver/scenario_error.h"
#include "engine/core/resources.h"
#include "engine/core/tree_depth.h"

namespace driver {

namespace {

engine::Vec3 pointArg(const Json& v, const std::string& what) {
  if (!v.is_array() || v.size() != 3)
    throw ScenarioError(what + ": expected [x, y, z], got " + shown(v));
  return {floatArg(v[0], what), floatArg(v[1], what), floatArg(v[2], what)};
}

// [x, y, z], or an object (a path or a chain ending at one) whose position is taken.
engine::Vec3 placeArg(Driver& d, const Json& v, const std::string& what) {
  if (v.is_array()) return pointArg(v, what);
  const std::string spec = textArg(v, what);
  engine::ObjectRef o = resolveObject(d.world(), spec);
  if (!o) throw ScenarioError(what + ": " + spec + " is empty");
  return o->position();
}

void spawn(Driver& d, const Json& v, const Json& line) {
  const std::string name = textArg(v, "spawn");
  if (!line.contains("at")) throw ScenarioError("spawn: needs \"at\": [x, y, z] or an object");
  const engine::Vec3 at = placeArg(d, line["at"], "spawn at");
  engine::Quat rotation = engine::Quat::identity();
  if (line.contains("rotation"))
    rotation = engine::Quat::euler(pointArg(line["rotation"], "rotation"));
  engine::ObjectRef parent;
  std::string parentPath;
  if (line.contains("parent")) {
    parentPath = textArg(line["parent"], "parent");
    parent = resolveObject(d.world(), parentPath);
  }
  engine::TemplateRef t = d.world().resources().requireTemplate(name);
  if (!t) throw ScenarioError("spawn: no template named " + name);
  engine::ObjectRef copy = d.world().instantiate(t, at, rotation, parent);
  if (!copy && parent)
    throw ScenarioError("spawn: a copy of " + name + " under " + shown(Json(parentPath)) +
                        " would nest objects deeper than " +
                        std::to_string(engine::kMaxObjectDepth) + " levels");
}

void place(Driver& d, const Json& v, const Json&) {
  for (const auto& [spec, where] : objectArg(v, "place").items()) {
    engine::ObjectRef o = resolveObject(d.world(), spec);
    if (!o) throw ScenarioError("place: " + spec + " is empty");
    o->setPosition(placeArg(d, where, "place " + spec));
  }
}

}  // namespace

void addObjectCommands(Driver& d) {
  d.addCommand("spawn", spawn, {"at", "rotation", "parent"});
  d.addCommand("place", place);
}

}  // namespace driver
