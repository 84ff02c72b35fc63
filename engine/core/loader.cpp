// Scene and template files.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/data.h"

#include "engine/core/copy_tape.h"
#include "engine/core/file_text.h"
#include "engine/core/json_archive.h"
#include "engine/core/json_text.h"
#include "engine/core/resources.h"
#include "engine/core/tree_depth.h"
#include "engine/core/world_internals.h"

namespace engine::data {

namespace {

// A component's fields, put off until the objects are made, so that a reference can name an object
// that comes later in the data. `json` points into the caller's document, which must outlive
// readPendingFields.
struct PendingFields {
  Component* component;
  const Json* json;
  std::string where;
  ObjectRef base;
};

// State shared by all the createIn and fillObject calls of one load: the part count and the fields
// still to be read.
struct LoadContext {
  World& world;
  std::string file;
  ObjectRef base;  // template root, or empty in a scene
  std::vector<PendingFields> pending;
  size_t parts = 0;  // objects and components made so far, template copies included

  // Copies of templates that hold copies of others multiply: a few small files could ask for
  // billions of objects, so one file makes at most kMaxPartsPerFile.
  void count(size_t n, const std::string& where) {
    // Callers count before they make anything, so a template copy that would pass the limit is
    // refused before it is built.
    parts += n;
    if (parts > kMaxPartsPerFile)
      throw DataError(where + ": more than " + std::to_string(kMaxPartsPerFile) +
                      " objects and components in one file");
  }
};

// Objects and components of the tree under (and including) `root`, walked without recursion.
size_t treeParts(GameObject& root) {
  // A root with two components and one bare child gives 3 + 1 = 4. Child references that no longer
  // resolve are skipped.
  size_t parts = 0;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    parts += 1 + o->components().size();
    for (const ObjectRef& k : o->children())
      if (GameObject* g = k.get()) stack.push_back(g);
  }
  return parts;
}

void checkLevel(int level, const std::string& where) {
  if (level > kMaxObjectDepth)
    throw DataError(where + ": objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                    " levels");
}

template <class T>
void readPlain(LoadContext& ctx, const Json& obj, const char* key, T& out,
               const std::string& where) {
  // A missing key leaves `out` as the caller set it, so the value passed in serves as the default.
  auto it = obj.find(key);
  if (it == obj.end()) return;
  JsonReader r(ctx.world, *it, ArchiveMode::Data, where + ", \"" + key + "\"");
  serialize(r, out);
}

int readLayer(LoadContext& ctx, const Json& v, const std::string& where) {
  if (v.is_number_integer()) {
    // Read as 64 bits and checked before narrowing, so 4294967296 is refused instead of turning
    // into layer 0.
    int64_t n = v.get<int64_t>();
    if (n < 0 || n > 31) throw DataError(where + ": layer out of range 0..31");
    return static_cast<int>(n);
  }
  if (v.is_string()) {
    int i = ctx.world.sceneSettings().layerIndex(v.get<std::string>());
    if (i < 0) throw DataError(where + ": no layer named \"" + v.get<std::string>() + "\"");
    return i;
  }
  throw DataError(where + ": a layer is a name or a number");
}

const std::set<std::string> kObjectKeys = {"name",     "tag",      "layer", "active",
                                           "position", "rotation", "scale", "components",
                                           "children", "template"};

void checkKeys(const Json& obj, const std::string& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (!kObjectKeys.count(it.key())) throw DataError(where + ": unknown key \"" + it.key() + "\"");
}

// Declared ahead because createIn and fillObject call each other, one round per level of children;
// checkLevel in createIn bounds the recursion.
ObjectRef createIn(LoadContext& ctx, const Json& obj, ObjectRef parent, int level,
                   const std::string& parentWhere);

// Everything of an OBJECT entry but its name and "template": tag, layer, placement, the active
// flag, components (their fields are read once the whole tree exists) and children.
// `level` is the object's own level in its tree (1 for a root).
void fillObject(LoadContext& ctx, GameObject& o, const Json& obj, int level,
                const std::string& where) {
  if (auto it = obj.find("tag"); it != obj.end()) {
    if (!it->is_string()) throw DataError(where + ": a tag must be a text");
    o.setTag(it->get<std::string>());
  }
  if (auto it = obj.find("layer"); it != obj.end()) o.setLayer(readLayer(ctx, *it, where));
  // Placement starts from what the object has now, so a template copy keeps the template's
  // position, rotation or scale unless the entry gives its own.
  Vec3 p = o.localPosition();
  readPlain(ctx, obj, "position", p, where);
  o.setLocalPosition(p);
  Quat q = o.localRotation();
  readPlain(ctx, obj, "rotation", q, where);
  o.setLocalRotation(q);
  Vec3 s = o.localScale();
  readPlain(ctx, obj, "scale", s, where);
  o.setLocalScale(s);
  if (auto it = obj.find("active"); it != obj.end()) {
    if (!it->is_boolean()) throw DataError(where + ": \"active\" must be true or false");
    o.setActive(it->get<bool>());
  }
  if (auto it = obj.find("components"); it != obj.end()) {
    if (!it->is_array()) throw DataError(where + ": \"components\" must be a list");
    for (const Json& cj : *it) {
      if (!cj.is_object() || !cj.contains("kind") || !cj["kind"].is_string())
        throw DataError(where + ": each component needs a \"kind\"");
      std::string kind = cj["kind"].get<std::string>();
      const ComponentKind* k = Registry::instance().find(kind);
      // A kind without a base is refused just like an unknown name.
      if (!k || !k->base()) throw DataError(where + ": unknown component kind \"" + kind + "\"");
      ctx.count(1, where);
      Component* c = o.addComponent(*k);
      // "enabled" is handled here and not by the component's fields, which is why
      // readPendingFields has to allow that key.
      if (auto en = cj.find("enabled"); en != cj.end()) {
        if (!en->is_boolean()) throw DataError(where + ": \"enabled\" must be true or false");
        c->setEnabled(en->get<bool>());
      }
      // Keeps the address of the JSON entry, so the document must not change while the load runs.
      ctx.pending.push_back({c, &cj, where + " (" + kind + ")", ctx.base});
    }
  }
  if (auto it = obj.find("children"); it != obj.end()) {
    if (!it->is_array()) throw DataError(where + ": \"children\" must be a list");
    for (const Json& child : *it) createIn(ctx, child, o.ref(), level + 1, where);
  }
}

// Makes one object entry and, through fillObject, everything below it. Without "template" it
// starts from a new object; with it, the template's tree is copied first and the entry's own keys
// are laid over the copy's root.
ObjectRef createIn(LoadContext& ctx, const Json& obj, ObjectRef parent, int level,
                   const std::string& parentWhere) {
  if (!obj.is_object()) throw DataError(parentWhere + ": an object must be a JSON object");
  std::string name = "Object";
  if (auto it = obj.find("name"); it != obj.end()) {
    if (!it->is_string()) throw DataError(parentWhere + ": an object's name must be a text");
    name = it->get<std::string>();
  }
  // The names add up to a path for messages, such as `level.json: /Arena/Door`. Keys and level are
  // checked before the object is made.
  std::string where = parentWhere + "/" + name;
  checkKeys(obj, where);
  checkLevel(level, where);
  auto t = obj.find("template");
  if (t == obj.end()) {
    ctx.count(1, where);
    ObjectRef ref = ctx.world.create(name, parent);
    WorldInternals::batchCreated(ctx.world, *ref);
    fillObject(ctx, *ref, obj, level, where);
    return ref;
  }
  // A copy of a template, placed and named here.
  if (!t->is_string()) throw DataError(where + ": \"template\" must be a template name");
  // After this check fillObject can change only the copy's tag, layer, placement and active flag.
  if (obj.contains("components") || obj.contains("children"))
    throw DataError(where + ": a template copy takes no components or children");
  TemplateRef tmpl = ctx.world.resources().requireTemplate(t->get<std::string>());
  if (!tmpl.root) throw DataError(where + ": no template named \"" + t->get<std::string>() + "\"");
  // The copy's root sits on `level` itself, hence the minus one: a tree of height 4 placed at
  // level 3 reaches down to level 6.
  checkLevel(level + treeHeight(*tmpl.root) - 1, where + " (a copy of " + tmpl.name + ")");
  ctx.count(treeParts(*tmpl.root), where + " (a copy of " + tmpl.name + ")");
  ObjectRef ref = copyTree(ctx.world, *tmpl.root, parent);
  // Without a "name" the copy is not renamed; the fallback "Object" then serves only in messages.
  if (obj.contains("name")) ref->setName(name);
  fillObject(ctx, *ref, obj, level, where);
  return ref;
}

// Must run after the last createIn or fillObject of the load. Each component asks the reader for
// its fields, and a key that no field took is reported as an error, so a misspelt field does not
// pass unnoticed.
void readPendingFields(LoadContext& ctx) {
  static const std::set<std::string> allowed = {"kind", "enabled"};
  for (auto& p : ctx.pending) {
    JsonReader r(ctx.world, *p.json, ArchiveMode::Data, p.where, p.base);
    p.component->visitFields(r);
    auto unused = r.unusedKeys(allowed);
    if (!unused.empty()) r.fail("unknown field \"" + unused.front() + "\"");
  }
  ctx.pending.clear();
}

}  // namespace

Json readDataFile(const std::string& file) {
  std::string text;
  switch (readFileText(file, kMaxDataFileBytes, text)) {
    case FileRead::CannotOpen:
      throw DataError(file + ": cannot open the file");
    case FileRead::TooLarge:
      throw DataError(file + ": larger than " + sizeLimitText(kMaxDataFileBytes));
    case FileRead::Ok:
      break;
  }
  return parseJson(Resources::stripBom(text), file);
}

// The parsed document is a temporary that lives until loadScene returns, long enough for the
// pending fields that point into it.
void loadSceneFile(World& world, const std::string& file, SceneSettings& settings) {
  loadScene(world, readDataFile(file), file, settings);
}

// Settings are read and applied before objects, because readLayer looks layer names up in the
// world's settings. Component fields come last, once all the scene's objects exist.
void loadScene(World& world, const Json& j, const std::string& file, SceneSettings& settings) {
  if (!j.is_object()) throw DataError(file + ": a scene is a JSON object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "settings" && it.key() != "objects")
      throw DataError(file + ": unknown key \"" + it.key() + "\"");
  if (auto it = j.find("settings"); it != j.end()) {
    JsonReader r(world, *it, ArchiveMode::Data, file + ", settings");
    serialize(r, settings);
    auto unused = r.unusedKeys({});
    if (!unused.empty()) r.fail("unknown setting \"" + unused.front() + "\"");
    // Checked after the whole settings block is read, so it doesn't matter whether the layers or
    // the pairs come first in the file.
    for (const auto& pair : settings.collide)
      for (const auto& layer : pair)
        if (settings.layerIndex(layer) < 0) r.fail("no layer named \"" + layer + "\"");
    // A scene that names an arena walks on it: one that gives no floor is refused here rather
    // than leaving the agents standing.
    if (it->contains("arena"))
      if (std::string problem = settings.arena.problem(); !problem.empty())
        r.fail("arena." + problem);
  }
  WorldInternals::applySceneSettings(world, settings);
  LoadContext ctx{world, file, {}, {}};
  if (auto it = j.find("objects"); it != j.end()) {
    if (!it->is_array()) throw DataError(file + ": \"objects\" must be a list");
    for (const Json& o : *it) createIn(ctx, o, {}, 1, file + ": ");
  }
  readPendingFields(ctx);
}

ObjectRef loadTemplateFile(World& world, const std::string& file, const std::string& name,
                           const std::function<void(GameObject& root)>& adjust) {
  Json j = readDataFile(file);
  if (!j.is_object()) throw DataError(file + ": a template is one JSON object");
  std::string where = file + ": " + name;
  if (j.contains("template")) throw DataError(where + ": a template root cannot be a copy");
  // A template is named by its file, whatever its root says.
  ObjectRef root = WorldInternals::createTemplateRoot(world, name);
  // The template's root is the base, so reference paths in its fields start there and not at the
  // scene roots.
  LoadContext ctx{world, file, root, {}};
  // If any step fails, `adjust` included, the half-built template is destroyed and the same error
  // goes on to the caller.
  try {
    checkKeys(j, where);
    fillObject(ctx, *root, j, 1, where);
    readPendingFields(ctx);
    if (adjust) adjust(*root);
  } catch (...) {
    WorldInternals::destroyTemplate(world, root);
    throw;
  }
  // Comes after `adjust`, so that copies are prepared from the finished tree.
  prepareCopies(world, *root);
  return root;
}

ObjectRef createObject(World& world, const Json& object, ObjectRef parent,
                       const std::string& where) {
  LoadContext ctx{world, where, {}, {}};
  // The batch must be ended on both ways out, so the handler below ends it too before passing the
  // error on.
  WorldInternals::beginBatch(world);
  try {
    // Levels go on from the parent's, so the depth limit holds for the whole tree and not just for
    // the new part.
    ObjectRef r = createIn(ctx, object, parent, treeLevel(parent.get()) + 1, where);
    readPendingFields(ctx);
    WorldInternals::endBatch(world);
    return r;
  } catch (...) {
    WorldInternals::endBatch(world);
    throw;
  }
}

}  // namespace engine::data
