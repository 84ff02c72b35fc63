// Addressing components and fields from a scenario line.
//
//   "Kind.field"            the first component of that kind active in the hierarchy
//   "PATH:Kind.field"       the component of that kind on the object at PATH
//   "Kind.ref.field"        a dotted chain follows reference fields: a component reference
//                           continues on that component, an object reference names a kind on
//                           that object next ("GM.player.BasePlayer.health")
//   "Kind" / "PATH:Kind"    the component itself (no field)
#pragma once

#include <string>

#include "engine/core/data.h"

namespace driver {

struct FieldTarget {
  engine::Component* component = nullptr;  // holds `field`
  std::string field;                       // empty: the whole component
  // A reference on the way was empty (or its object removed); `component` is then null.
  bool emptyReference = false;
};

// Throws ScenarioError for a missing object, kind or field.
FieldTarget resolveField(engine::World& world, const std::string& spec);

// An object: a path, or a chain whose last field is a reference ("GM.player"). Empty when the
// chain's reference is empty. Throws ScenarioError when neither reading works.
engine::ObjectRef resolveObject(engine::World& world, const std::string& spec);

// The object at a path; throws ScenarioError when there is none.
engine::GameObject& objectAt(engine::World& world, const std::string& path);

}  // namespace driver
