// Weak handles. A handle names an object by its world (slot and generation in the table of
// live worlds) and by its slot index and generation in that world. Once the object is removed
// the slot's generation moves on and every handle to it tests false; once its world is gone,
// likewise. A handle never resolves in another world than its own. A handle to a part of a copy
// that waits to be made (World::instantiate) makes it when it resolves; peek() does not.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "world_table.h"

namespace engine {

class GameObject;
class Component;

class World;

struct ObjectId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t gen = 0;
  uint16_t world = 0;  // the world's slot and generation in the table of live worlds
  uint16_t worldGen = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr auto operator<=>(const ObjectId&) const = default;
};

class ObjectRef {
 public:
  constexpr ObjectRef() = default;
  constexpr explicit ObjectRef(ObjectId id) : id_(id) {}

  // The object, or null once it has been removed (or for an empty handle). Every handle in
  // the game resolves through here, several times a bot a step: the slot is read inline.
  GameObject* get() const {
    const ObjectSlot* s = slot();
    if (!s) return nullptr;
    return s->object ? s->object : s->part != ObjectSlot::kNoPart ? makeWaiting() : nullptr;
  }
  // The object if it has been made: null, too, for a part of a copy that waits to be made,
  // which is never active. For walks that pass inactive objects by.
  GameObject* peek() const {
    const ObjectSlot* s = slot();
    return s ? s->object : nullptr;
  }
  // The world the handle belongs to, or null for an empty handle or once that world is gone.
  // A handle whose object was removed still names its world while the world lives.
  World* world() const;
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  constexpr ObjectId id() const { return id_; }
  constexpr bool operator==(const ObjectRef& o) const { return id_ == o.id_; }
  void reset() { id_ = {}; }

 private:
  // The slot this handle names while its world lives and its generation matches.
  const ObjectSlot* slot() const {
    if (id_.index == 0) return nullptr;
    return world_table::liveObjectSlot(id_.world, id_.worldGen, id_.index, id_.gen);
  }
  // Makes the waiting part of a copy this handle's slot stands for (World::instantiate).
  GameObject* makeWaiting() const;

  ObjectId id_{};
};

// A weak handle to a component: empty once the component's object has been removed.
// Components live exactly as long as their object, so the object's handle guards the pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* component);  // defined in component.h
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : object_(other.object()), ptr_(other.rawPointer()) {}

  T* get() const { return object_ ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  ObjectRef object() const { return object_; }
  T* rawPointer() const { return ptr_; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() {
    object_.reset();
    ptr_ = nullptr;
  }

 private:
  ObjectRef object_;
  T* ptr_ = nullptr;
};

}  // namespace engine
