// Reading and writing single fields by name, for the driver and tests.
#include "engine/core/data.h"
#include "engine/core/json_archive.h"
#include "engine/core/tree_walk.h"
#include "engine/core/world.h"

namespace engine::data {

Json dumpFields(Component& c) {
  JsonWriter w(ArchiveMode::Data);
  c.visitFields(w);
  return w.result();
}

// The whole field list is still visited, with the writer narrowed to one name; `out` is left
// untouched when that name never comes up.
bool dumpField(Component& c, const std::string& field, Json& out) {
  JsonWriter w(ArchiveMode::Data);
  w.only(field);
  c.visitFields(w);
  if (!w.foundOnly()) return false;
  out = w.result();
  return true;
}

void setField(Component& c, const std::string& field, const Json& value, ObjectRef base) {
  // Wrapped as {field: value}, because the reader looks values up by the names the component's
  // field list asks for.
  Json holder = Json::object();
  holder[field] = value;
  std::string where = c.gameObject().path() + " (" + c.kind().name() + ")";
  JsonReader r(c.world(), holder, ArchiveMode::Data, where, base);
  r.only(field);
  c.visitFields(r);
  // Known only after the visit: an unknown name matches nothing in the field list.
  if (!r.foundOnly()) throw DataError(where + ": no field \"" + field + "\"");
}

bool followField(Component& c, const std::string& field, ObjectRef& object, Component*& component) {
  RefCapture cap(field);
  c.visitFields(cap);
  if (!cap.found) return false;
  object = cap.object;
  // The captured pointer is passed on only while its object reference holds, so a caller never
  // gets a component without an object.
  component = object ? cap.component : nullptr;
  return true;
}

Json dumpObject(GameObject& o) {
  Vec3 p = o.position();
  Json comps = Json::array();
  for (const auto& c : o.components()) {
    Json j = dumpFields(*c);
    Json entry = Json::object();
    entry["kind"] = c->kind().name();
    // Written only when false, so an entry without "enabled" means the component is on.
    if (!c->enabled()) entry["enabled"] = false;
    // Merged last, so a field named "kind" or "enabled" would replace the entry set above.
    for (auto it = j.begin(); it != j.end(); ++it) entry[it.key()] = it.value();
    comps.push_back(entry);
  }
  return Json{{"path", o.path()},
              {"tag", o.tag()},
              {"active", o.activeInHierarchy()},
              {"position", Json::array({p.x, p.y, p.z})},
              {"components", comps}};
}

Arg readArg(World& world, const Operation& op, const Json& value) {
  // An operation without an argument ignores `value` altogether.
  if (op.argType == Operation::ArgType::None) return {};
  JsonReader r(world, value, ArchiveMode::Data, "argument of " + op.name);
  return op.readArg(r);
}

}  // namespace engine::data
