// Data files: scenes, templates and field values as JSON. Only engine/ and app/ include this
// header; game code reaches fields through the components' own `fields` lists.
//
// Scene file (content/scenes/NAME.json):
//   {"settings": {...SceneSettings...}, "objects": [OBJECT, ...]}
// Template file (content/templates/NAME.json): one OBJECT.
// OBJECT:
//   {"name": "Bot", "tag": "Player", "layer": "Body" | 2, "active": true,
//    "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees), "scale": [x, y, z],
//    "components": [{"kind": "SphereCollider", "radius": 2, ...}, ...],
//    "children": [OBJECT, ...]}
//   or {"template": "Bot", "name": ..., "position": ...} to place a copy of a template.
// Values: numbers, strings, booleans; vectors and colours as arrays; enumerations by name (or
// number); an object reference as a path ("Canvas/Label"; inside a template, relative to the
// template's root, "." being the root itself); a component reference as a path, optionally
// "path:Kind"; a template reference by template name; an asset by name.
// Errors name the file, the object path and the field, and loading stops (DataError).
// Limits: a file nests arrays and objects at most kMaxJsonDepth deep (engine/core/json_text.h),
// and a tree, template copies included, is at most kMaxObjectDepth objects deep and makes at most
// kMaxPartsPerFile objects and components.
#pragma once

#ifndef ARENA_ENGINE_INTERNAL
#error "engine-internal header: game code reaches the engine through engine/api/ only"
#endif

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "component.h"
#include "game_object.h"
#include "scene_settings.h"
#include "tree_depth.h"

namespace engine {

class World;
using Json = nlohmann::json;

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace data {

// Levels of objects in one tree, a root being level 1 (the engine's limit on any tree).
inline constexpr int kMaxObjectDepth = engine::kMaxObjectDepth;
// Objects and components one scene or template file makes, its template copies included.
inline constexpr size_t kMaxPartsPerFile = 100'000;

// A data file's JSON (a byte-order mark is dropped); DataError naming the file when it cannot be
// read, is not valid JSON or nests too deep.
Json readDataFile(const std::string& file);
// Loads a scene file's settings and objects into the world (used by World::loadSceneNow).
void loadSceneFile(World& world, const std::string& file, SceneSettings& settings);
// The same from the file's JSON, already read.
void loadScene(World& world, const Json& scene, const std::string& file, SceneSettings& settings);
// Loads a template file as a template tree; returns its root. `adjust`, when given, may change
// the tree before any copy of it is made (a DataError from it fails the load like a bad file).
ObjectRef loadTemplateFile(World& world, const std::string& file, const std::string& name,
                           const std::function<void(GameObject& root)>& adjust = {});
// Creates objects from a JSON OBJECT under `parent` (empty: a root).
ObjectRef createObject(World& world, const Json& object, ObjectRef parent,
                       const std::string& where);

// Copies a tree to a new root under `parent` (inside a batch: the caller ends it). References
// into the source tree point at the copy; others are kept.
ObjectRef copyTree(World& world, GameObject& source, ObjectRef parent);
// Records a template's component values once, for every copy made of it from then on (a
// template tree is not changed once loaded).
void prepareCopies(World& world, GameObject& templateRoot);

// All fields of a component, references as paths (null when removed).
Json dumpFields(Component& c);
// One field of a component; false when it has no such field.
bool dumpField(Component& c, const std::string& field, Json& out);
// Writes one field from JSON. Throws DataError when the field is missing or the value is bad.
// Object paths in the value are read from `base` (a template's root, "." being the root itself)
// when it is given, else from the scene roots.
void setField(Component& c, const std::string& field, const Json& value, ObjectRef base = {});
// The object and component a reference field points at (component null for an object field).
bool followField(Component& c, const std::string& field, ObjectRef& object, Component*& component);
// {"path", "active", "position", "components": [{"kind", fields...}]}
Json dumpObject(GameObject& o);
// The argument of an operation read from JSON (int, text, or a struct's fields); references in
// it are paths in `world`.
Arg readArg(World& world, const Operation& op, const Json& value);

}  // namespace data
}  // namespace engine
