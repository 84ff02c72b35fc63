// Components and their kinds.
//
// Every component belongs to exactly one object and lives as long as it. Handlers are virtual;
// a derived class's handler replaces its base's (call the base explicitly to chain). The world
// calls them under these rules:
//   awake        once, when the object is first active in the hierarchy (at load or creation)
//   onEnable     each time the component becomes enabled while active in the hierarchy
//   start        once, before the first frame or fixed step after it was enabled, and only
//                after every object of its scene exists
//   fixedUpdate  every fixed step; update every frame (enabled, active, started)
//   onTriggerEnter / onTriggerExit   physics contacts, on every component of the object
//   onDisable    when disabled or deactivated, and before removal
//   onDestroy    when the object is removed (end of frame), children first-to-last
// The engine's own systems (physics, navigation) count a component in and out through its
// kind's system hook, which the world runs just before onEnable and just before onDisable: no
// handler a subclass overrides can leave it out.
// Timed routines of a component end when its object is deactivated or removed.
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "archive.h"
#include "handle.h"
#include "routine.h"

namespace engine {

class Collider;
class World;

// The argument of a call by name: empty, int32_t, std::string, or a struct such as a damage
// record.
using Arg = std::any;

struct Operation {
  enum class ArgType { None, Int, Text, Struct };
  std::string name;
  ArgType argType = ArgType::None;
  std::function<void(Component&, const Arg&)> call;
  // Reads an argument of the operation's type from an archive (the driver, button bindings).
  std::function<Arg(Archive&)> readArg;
};

// Joins (enabled true) or leaves (false) the engine systems that count this component.
using SystemHook = void (*)(Component&, bool enabled);

class ComponentKind {
 public:
  ComponentKind(std::string name, const ComponentKind* base,
                std::function<std::unique_ptr<Component>()> create);
  const std::string& name() const { return name_; }
  const ComponentKind* base() const { return base_; }
  std::unique_ptr<Component> create() const { return create_(); }
  // The named operation of this kind or of its nearest base that has one.
  const Operation* findOperation(std::string_view name) const;
  void addOperation(Operation op);
  bool isA(const ComponentKind& other) const;
  // A small number of its own, 0 up, in the order kinds were made: for tables by kind.
  uint32_t number() const { return number_; }
  // Moves on whenever any kind gains or replaces an operation: what was looked up by name
  // before (a kind's own or a base's) may have changed.
  static uint64_t operationsVersion() { return operationsVersion_.load(std::memory_order_acquire); }
  void setSystemHook(SystemHook hook) { systemHook_ = hook; }
  // This kind's system hook or its nearest base's; null when none has one.
  SystemHook systemHook() const;

 private:
  inline static std::atomic<uint32_t> kindsMade_{0};
  inline static std::atomic<uint64_t> operationsVersion_{1};
  std::string name_;
  const ComponentKind* base_;
  uint32_t number_ = kindsMade_.fetch_add(1, std::memory_order_relaxed);
  SystemHook systemHook_ = nullptr;
  std::function<std::unique_ptr<Component>()> create_;
  // Looked up by a view of the name, without making a string of it.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>{}(s);
    }
  };
  std::unordered_map<std::string, Operation, NameHash, std::equal_to<>> operations_;
};

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static const ComponentKind& staticKind();
  virtual const ComponentKind& kind() const { return staticKind(); }
  virtual void visitFields(Archive&) {}
  template <class A>
  void fields(A&) {}

  GameObject& gameObject() const { return *owner_; }
  ObjectRef object() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Handlers.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Timed routines: the first step runs inside this call.
  void startRoutine(std::string name, Routine routine);
  // Stops every running routine of that name on this component.
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;
  // Runs the named operation after `seconds` of game time, unless the object is removed first.
  void invoke(std::string operation, float seconds);

  // Calls one of this component's named operations; false when it has none of that name.
  bool call(std::string_view operation, const Arg& arg = {});

  // A new component of class T, marked with the per-frame handlers T has.
  template <class T>
  static std::unique_ptr<T> made();

 private:
  friend class World;
  friend class GameObject;
  friend class KindLists;
  // Laid out for size, flags as bits: every object of a world holds its components.
  GameObject* owner_ = nullptr;
  uint64_t serial_ = 0;                // creation order among the world's components
  uint32_t kindIndex_ = 0;             // position in the world's list of its kind
  uint32_t updateIndex_ = UINT32_MAX;  // positions in the world's lists of those it calls
  uint32_t fixedUpdateIndex_ = UINT32_MAX;
  bool enabled_ : 1 = true;
  bool awoken_ : 1 = false;
  bool started_ : 1 = false;
  bool enableNotified_ : 1 = false;  // onEnable delivered and onDisable not yet
  // Whether the class has its own update / fixedUpdate (or may have: unknown is yes); the
  // world's loops call only those that do.
  bool updates_ : 1 = true;
  bool fixedUpdates_ : 1 = true;
};

// Whether T's update / fixedUpdate is its own or a base's between it and Component. Taking the
// member's address names Component's own when no class below overrides it; an override out of
// reach (private) counts as present.
template <class T>
constexpr bool hasOwnUpdate() {
  if constexpr (requires { &T::update; })
    return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
  else
    return true;
}
template <class T>
constexpr bool hasOwnFixedUpdate() {
  if constexpr (requires { &T::fixedUpdate; })
    return !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
  else
    return true;
}

// Registers component kinds by name. Lookups are by the kind's registered name.
class Registry {
 public:
  static Registry& instance();
  void add(const ComponentKind* kind);
  const ComponentKind* find(std::string_view name) const;
  std::vector<const ComponentKind*> all() const;

 private:
  std::unordered_map<std::string, const ComponentKind*> kinds_;
};

template <class T>
class KindBuilder {
 public:
  explicit KindBuilder(ComponentKind& kind) : kind_(kind) {}
  void op(const char* name, void (T::*fn)()) {
    kind_.addOperation({name, Operation::ArgType::None,
                        [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); },
                        [](Archive&) { return Arg{}; }});
  }
  template <class A>
  void op(const char* name, void (T::*fn)(A)) {
    using V = std::decay_t<A>;
    Operation::ArgType type = std::is_same_v<V, int32_t>       ? Operation::ArgType::Int
                              : std::is_same_v<V, std::string> ? Operation::ArgType::Text
                                                               : Operation::ArgType::Struct;
    kind_.addOperation({name, type,
                        [fn](Component& c, const Arg& arg) {
                          const V* v = std::any_cast<V>(&arg);
                          if (v) (static_cast<T&>(c).*fn)(*v);
                        },
                        [](Archive& a) {
                          V v{};
                          serialize(a, v);
                          return Arg{v};
                        }});
  }
  // The engine's registration with its systems (see SystemHook); for engine kinds only.
  template <void (*Join)(T&, bool)>
  void systemHook() {
    kind_.setSystemHook([](Component& c, bool enabled) { Join(static_cast<T&>(c), enabled); });
  }
  // A timed routine started by its name.
  void routine(const char* name, Routine (T::*fn)()) {
    std::string n = name;
    kind_.addOperation(
        {name, Operation::ArgType::None,
         [fn, n](Component& c, const Arg&) { c.startRoutine(n, (static_cast<T&>(c).*fn)()); },
         [](Archive&) { return Arg{}; }});
  }

 private:
  ComponentKind& kind_;
};

template <class T>
concept HasDescribe = requires(KindBuilder<T>& k) {
  T::describe(k);
};

// An abstract kind (an interface that other kinds implement) is a kind to find by in code: it
// makes nothing, and data cannot name it, so it stays out of the registry of names.
template <class T, class Base>
const ComponentKind& registerKind(const char* name) {
  static_assert(std::is_base_of_v<Base, T>, "a kind's base must be its C++ base");
  static ComponentKind* kind = [&] {
    std::function<std::unique_ptr<Component>()> create;
    if constexpr (!std::is_abstract_v<T>) create = [] { return Component::made<T>(); };
    auto* k = new ComponentKind(name, &Base::staticKind(), std::move(create));
    if constexpr (HasDescribe<T>) {
      KindBuilder<T> builder(*k);
      T::describe(builder);
    }
    if constexpr (!std::is_abstract_v<T>) Registry::instance().add(k);
    return k;
  }();
  return *kind;
}

template <class T>
std::unique_ptr<T> Component::made() {
  auto c = std::make_unique<T>();
  c->updates_ = hasOwnUpdate<T>();
  c->fixedUpdates_ = hasOwnFixedUpdate<T>();
  return c;
}

template <class T>
Ref<T>::Ref(T* component) : ptr_(component) {
  if (component) object_ = component->object();
}

}  // namespace engine

// In the class body: declares the kind and the field visitor.
#define ENGINE_KIND(Type)                                                       \
 public:                                                                        \
  static const ::engine::ComponentKind& staticKind();                           \
  const ::engine::ComponentKind& kind() const override { return staticKind(); } \
  void visitFields(::engine::Archive& a) override { fields(a); }                \
                                                                                \
 private:

// In one source file: defines and registers the kind under the class's name.
#define ENGINE_REGISTER(Type, Base)                   \
  const ::engine::ComponentKind& Type::staticKind() { \
    return ::engine::registerKind<Type, Base>(#Type); \
  }                                                   \
  [[maybe_unused]] static const ::engine::ComponentKind& kRegistered_##Type = Type::staticKind();
