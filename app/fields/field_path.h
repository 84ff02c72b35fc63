// Addressing components and fields by text, as the scenario driver's lines and the balancing
// lab's variants do.
//
//   "Kind.field"            the first component of that kind active in the hierarchy
//   "PATH:Kind.field"       the component of that kind on the object at PATH
//   "Kind.ref.field"        a dotted chain follows reference fields: a component reference
//                           continues on that component, an object reference names a kind on
//                           that object next ("GM.player.BasePlayer.health")
//   "Kind" / "PATH:Kind"    the component itself (no field)
//
// PATH starts at a scene root, or, in one tree (a template), at that tree's root, whose name
// it begins with ("Bot/Pivot/uzi:Weapon.rateOfFire").
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/data.h"

namespace fields {

// A path, kind or field that names nothing.
class FieldPathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FieldTarget {
  engine::Component* component = nullptr;  // holds `field`
  std::string field;                       // empty: the whole component
  // A reference on the way was empty (or its object removed); `component` is then null.
  bool emptyReference = false;
};

// Throws FieldPathError for a missing object, kind or field.
FieldTarget resolveField(engine::World& world, const std::string& spec);
// The same within the tree below `root`: the text must name a path from it ("ROOT:Kind.field").
FieldTarget resolveFieldInTree(engine::GameObject& root, const std::string& spec);

// An object: a path, or a chain whose last field is a reference ("GM.player"). Empty when the
// chain's reference is empty. Throws FieldPathError when neither reading works.
engine::ObjectRef resolveObject(engine::World& world, const std::string& spec);

// The object at a path; throws FieldPathError when there is none.
engine::GameObject& objectAt(engine::World& world, const std::string& path);

}  // namespace fields
