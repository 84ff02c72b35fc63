// Objects: a name, a tag, a layer, an own active flag, a transform and components.
//
// Active in the hierarchy = own flag and every ancestor's. Template objects (kept apart from
// every scene as the source of instantiate) are never active in the hierarchy.
// Positions, rotations and scales exist in local form (relative to the parent) and world form.
// Setting a parent keeps the world placement unless asked not to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../math/quat.h"
#include "../math/vec.h"
#include "component.h"
#include "handle.h"
#include "world_table.h"

namespace engine {

class World;

// The sibling named by a path segment ("name" or "name[k]"), or an empty handle.
ObjectRef findAmong(const std::vector<ObjectRef>& siblings, std::string_view segment);

class GameObject {
 public:
  GameObject(World& world, ObjectId id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Found through the id's world key rather than kept: a world holds many objects.
  World& world() const { return world_table::liveWorld(id_.world); }
  ObjectRef ref() const { return ObjectRef(id_); }
  ObjectId id() const { return id_; }

  const std::string& name() const { return *name_; }
  void setName(const std::string& name);
  const std::string& tag() const { return *tag_; }
  void setTag(const std::string& tag);
  bool compareTag(std::string_view tag) const { return *tag_ == tag; }
  // Layers are 0..31 (a scene's settings name them); any other meets nothing, or everything
  // where every layer meets every layer, and is kept within 16 bits.
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = static_cast<int16_t>(std::clamp(layer, -32768, 32767)); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool isTemplate() const { return isTemplate_; }
  // Removal has been requested and takes effect at the end of the frame.
  bool isBeingRemoved() const { return removing_; }

  // Transform.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = normalize(q); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 e) { localRotation_ = Quat::euler(e); }

  // A root's world placement is its local one: those answers need no call.
  Vec3 position() const { return parentObject_ ? positionUnderParent() : localPosition_; }
  void setPosition(Vec3 world) {
    if (parentObject_)
      setPositionUnderParent(world);
    else
      localPosition_ = world;
  }
  Quat rotation() const { return parentObject_ ? rotationUnderParent() : localRotation_; }
  void setRotation(Quat world) {
    if (parentObject_)
      setRotationUnderParent(world);
    else
      localRotation_ = normalize(world);
  }
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
  Vec3 lossyScale() const;
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }
  // Position, rotation and scale in world space in one pass over the ancestors, the same to the
  // bit as position(), rotation() and lossyScale() one by one.
  struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    // A point of the object's local space in world space, as transformPoint gives it.
    Vec3 apply(Vec3 local) const { return position + rotation * engine::scale(scale, local); }
  };
  Placement worldPlacement() const;
  // Point from this object's local space to world space and back.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // Hierarchy.
  // Empty at a root, and for a child whose parent was removed before it.
  ObjectRef parent() const { return parentObject_ ? parentObject_->ref() : ObjectRef(); }
  GameObject* parentObject() const { return parentObject_; }
  // Refused (the object stays where it is) when the new parent is this object or below it, and,
  // logged, when the tree would nest deeper than kMaxObjectDepth.
  void setParent(ObjectRef parent, bool keepWorldPlacement = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Child by index in order; an empty handle when out of range.
  ObjectRef child(int index) const;
  const std::vector<ObjectRef>& children() const { return children_; }
  int siblingIndex() const;
  void setAsLastSibling();
  // Path from the root, "a/b/c", a name repeated among siblings as "name[k]".
  std::string path() const;
  // Descendant by relative path ("Panel/Button", "Item[2]"); empty when not found.
  ObjectRef find(std::string_view relativePath) const;

  // Components.
  template <class T>
  T* addComponent();
  Component* addComponent(const ComponentKind& kind);
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // First component of type T on this object or below it (active objects only unless asked).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  Component* getComponent(const ComponentKind& kind) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component of this object that has it.
  bool sendMessage(std::string_view operation, const Arg& arg = {});
  // The same on this object and every active object below it.
  void broadcastMessage(std::string_view operation, const Arg& arg = {});

 private:
  friend class World;
  friend class ObjectSlots;
  // For copies: a name and tag already kept in the world's table of texts.
  GameObject(ObjectId id, const std::string& keptName, const std::string& keptTag)
      : name_(&keptName), tag_(&keptTag), id_(id) {}
  Vec3 positionUnderParent() const;
  void setPositionUnderParent(Vec3 world);
  Quat rotationUnderParent() const;
  void setRotationUnderParent(Quat world);
  void attachComponent(std::unique_ptr<Component> c);
  void refreshActiveInHierarchy(bool parentActive);

  // Laid out for size: a world holds many objects (ObjectStorage).
  // Names and tags are kept once in the world's table of texts and shared by every object
  // that has them (a template's copies, every "Untagged" object).
  const std::string* name_;
  const std::string* tag_;
  std::vector<ObjectRef> children_;
  std::vector<std::unique_ptr<Component>> components_;
  ObjectId id_;
  // The parent, its handle being parentObject_->ref(): every placement walks up through it, and
  // a parent outlives its children (a child still alive when its parent goes is cut loose first).
  GameObject* parentObject_ = nullptr;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  int16_t layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool removing_ = false;          // this object or an ancestor is to be removed
  bool removalRequested_ = false;  // destroy was called on this object itself
  bool persistent_ = false;        // survives scene loads
};

template <class T>
T* GameObject::addComponent() {
  auto c = Component::made<T>();
  T* raw = c.get();
  attachComponent(std::move(c));
  return raw;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (const ObjectRef& c : children_)
    if (GameObject* o = includeInactive ? c.get() : c.peek())
      if (T* t = o->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

}  // namespace engine
