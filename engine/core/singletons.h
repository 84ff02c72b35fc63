// The world's singletons: for a kind of component, the one the game reaches directly instead of
// looking it up each time. Each world keeps its own places (worlds side by side never see each
// other's), and every place holds a weak handle: it is read afresh at each use and empties when
// its component's object is removed. Two rules, one per kind:
// - found: find<T>() answers the cached component while its object lives; once that object is
//   gone (or before the first use) it looks up the first active component of kind T, derived
//   kinds included (World::findObjectOfType), caches it and answers it, or null when there is
//   none. A component made later does not displace a cached one that still lives.
// - registered: enrol(c) puts c in its kind's place unless a component still living holds it,
//   so the first one wins and keeps the place for as long as its object lives (through scene
//   loads, when that object is kept across them); registered<T>() answers it, or null.
// T may be an abstract kind (an interface that several kinds implement): the place is the
// interface's, and finding it finds whichever kind implements it.
#pragma once

#include <vector>

#include "component.h"
#include "handle.h"
#include "world.h"

namespace engine {

class Singletons {
 public:
  explicit Singletons(const World& world) : world_(world) {}
  Singletons(const Singletons&) = delete;
  Singletons& operator=(const Singletons&) = delete;

  template <class T>
  T* find() const {
    Ref<Component>& held = place(found_, T::staticKind());
    if (Component* c = held.get()) return static_cast<T*>(c);
    T* live = world_.findObjectOfType<T>();
    held = Ref<Component>(live);
    return live;
  }

  template <class T>
  T* registered() const {
    const Ref<Component>& held = place(registered_, T::staticKind());
    return static_cast<T*>(held.get());
  }

  // Whether `c` holds its place now: false when another component's object still holds it.
  template <class T>
  bool enrol(T& c) {
    Ref<Component>& held = place(registered_, T::staticKind());
    if (Component* other = held.get(); other && other != &c) return false;
    held = Ref<Component>(&c);
    return true;
  }

 private:
  struct Place {
    const ComponentKind* kind;
    Ref<Component> held;
  };
  // A handful of kinds at most: a linear search is the quickest.
  static Ref<Component>& place(std::vector<Place>& places, const ComponentKind& kind) {
    for (Place& p : places)
      if (p.kind == &kind) return p.held;
    return places.emplace_back(Place{&kind, {}}).held;
  }

  const World& world_;
  mutable std::vector<Place> found_;
  mutable std::vector<Place> registered_;
};

}  // namespace engine
