/*
 * Resolves a text address in two stages: begin finds the first component, then follow takes one
 * reference field at a time, with Walk holding where the chain stands. resolve leaves the last
 * name unfollowed and returns it as the field, while resolveObject follows every name because its
 * last one is a reference too. An empty reference ends the walk with an empty result, whereas a
 * path or kind that matches nothing throws FieldPathError.
 */
#include "app/fields/field_path.h"

#include <vector>

#include "engine/core/behaviour_lookup.h"
#include "engine/core/world.h"

namespace fields {

namespace {

// Refuses empty parts, so "A..b", ".b" and "A." all throw. The result has at least one part, which
// begin relies on when it reads parts[0]; `spec` serves only the message.
std::vector<std::string> splitDots(const std::string& s, const std::string& spec) {
  std::vector<std::string> parts;
  size_t begin = 0;
  for (;;) {
    size_t dot = s.find('.', begin);
    parts.push_back(s.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin));
    if (parts.back().empty()) throw FieldPathError("bad field name " + spec);
    if (dot == std::string::npos) return parts;
    begin = dot + 1;
  }
}

const engine::ComponentKind& knownKind(const std::string& name) {
  const engine::ComponentKind* kind = engine::Registry::instance().find(name);
  if (!kind) throw FieldPathError("unknown component kind " + name);
  return *kind;
}

engine::Component& kindOn(engine::GameObject& o, const std::string& kind) {
  // Called for its check alone: a name the registry does not know gets a different error from a
  // known kind that this object lacks.
  knownKind(kind);
  engine::Component* c = engine::componentOfKind(o, kind);
  if (!c) throw FieldPathError("no " + kind + " on " + o.path());
  return *c;
}

// The object at a path from `tree`'s root, the path beginning with the root's own name.
engine::GameObject& objectInTree(engine::GameObject& tree, const std::string& path) {
  const size_t slash = path.find('/');
  // Without a slash substr takes the whole path, so the root's bare name matches the root itself.
  // In a tree named Bot, "Bot/Pivot" looks up "Pivot" below it.
  if (path.substr(0, slash) == tree.name()) {
    if (slash == std::string::npos) return tree;
    if (engine::ObjectRef ref = tree.find(path.substr(slash + 1))) return *ref;
  }
  throw FieldPathError("no object at " + path);
}

// Where a chain stands while it is walked.
struct Walk {
  engine::Component* component = nullptr;
  engine::ObjectRef object;  // set when the last step followed an object reference
  // Set when a reference field held nothing; `component` is then null and the callers' loops stop.
  bool empty = false;
};

// Starts the walk at the first component the field text names; returns the remaining field
// names. Paths start at the scene roots, or at `tree` when it is given.
std::vector<std::string> begin(engine::World& world, engine::GameObject* tree,
                               const std::string& spec, Walk& walk) {
  std::string chain = spec;
  engine::GameObject* on = nullptr;
  if (size_t colon = spec.find(':'); colon != std::string::npos) {
    const std::string path = spec.substr(0, colon);
    on = tree ? &objectInTree(*tree, path) : &objectAt(world, path);
    chain = spec.substr(colon + 1);
  } else if (tree) {
    throw FieldPathError(spec + ": name the object first (" + tree->name() + ":Kind.field)");
  }
  std::vector<std::string> parts = splitDots(chain, spec);
  if (on) {
    walk.component = &kindOn(*on, parts[0]);
  } else {
    knownKind(parts[0]);
    walk.component = engine::findBehaviour(world, parts[0]);
    if (!walk.component) throw FieldPathError("no active " + parts[0]);
  }
  // The kind's name is used up here, so a bare "Kind" returns no parts at all.
  parts.erase(parts.begin());
  return parts;
}

// Follows one reference field; after an object reference the next name is a kind.
void follow(Walk& walk, const std::vector<std::string>& parts, size_t& i) {
  engine::ObjectRef object;
  engine::Component* component = nullptr;
  const std::string& field = parts[i];
  if (!engine::data::followField(*walk.component, field, object, component))
    throw FieldPathError(walk.component->kind().name() + " has no reference field " + field);
  ++i;
  walk.object = {};
  if (!object) {
    walk.empty = true;
    walk.component = nullptr;
    return;
  }
  if (component) {
    walk.component = component;
    return;
  }
  // The chain ends on an object reference, so the object itself is the result. Only resolveObject
  // gets here, since resolve stops one name earlier.
  if (i == parts.size()) {
    walk.object = object;
    walk.component = nullptr;
    return;
  }
  // An object reference uses up two names. For "GM.player.BasePlayer.health" the parts are player,
  // BasePlayer and health: one call moves `i` from 0 to 2 and leaves the walk on BasePlayer, with
  // health still to come.
  walk.component = &kindOn(*object, parts[i]);
  ++i;
}

FieldTarget resolve(engine::World& world, engine::GameObject* tree, const std::string& spec) {
  Walk walk;
  std::vector<std::string> parts = begin(world, tree, spec, walk);
  size_t i = 0;
  while (i + 1 < parts.size() && !walk.empty) follow(walk, parts, i);
  FieldTarget target;
  if (walk.empty) {
    target.emptyReference = true;
    return target;
  }
  if (!walk.component)
    throw FieldPathError(spec + " ends at an object; name a kind and a field after it");
  target.component = walk.component;
  // `i` may already be at the end, because a kind after an object reference is consumed with it:
  // "GM.player.BasePlayer" leaves `field` empty and means the whole component.
  if (i < parts.size()) target.field = parts[i];
  return target;
}

}  // namespace

engine::GameObject& objectAt(engine::World& world, const std::string& path) {
  engine::ObjectRef ref = world.findByPath(path);
  if (!ref) throw FieldPathError("no object at " + path);
  return *ref;
}

FieldTarget resolveField(engine::World& world, const std::string& spec) {
  return resolve(world, nullptr, spec);
}

FieldTarget resolveFieldInTree(engine::GameObject& root, const std::string& spec) {
  return resolve(root.world(), &root, spec);
}

engine::ObjectRef resolveObject(engine::World& world, const std::string& spec) {
  // The path reading comes first, so an object with a dot in its name is found before the text is
  // taken as a chain.
  if (engine::ObjectRef ref = world.findByPath(spec)) return ref;
  if (spec.find('.') == std::string::npos) throw FieldPathError("no object at " + spec);
  Walk walk;
  std::vector<std::string> parts = begin(world, nullptr, spec, walk);
  size_t i = 0;
  while (i < parts.size() && !walk.empty) follow(walk, parts, i);
  if (walk.empty) return {};
  if (walk.object) return walk.object;
  // The chain ended on a component reference, so the answer is the object carrying that component.
  return walk.component->object();
}

}  // namespace fields
