/*
 * Holds the shared machinery of component kinds and the calls a component passes on to its world.
 * Kinds form a chain through their base pointers, and name, ancestry and hook lookups climb it
 * from the derived end, so the nearest match wins. Routines, delayed calls and enabling go through
 * the owning object to the world, so a component needs an owner before using them.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world_internals.h"

namespace engine {

ComponentKind::ComponentKind(std::string name, const ComponentKind* base,
                             std::function<std::unique_ptr<Component>()> create)
    : name_(std::move(name)), base_(base), create_(std::move(create)) {}

const Operation* ComponentKind::findOperation(std::string_view name) const {
  for (const ComponentKind* k = this; k; k = k->base_) {
    if (k->operations_.empty()) continue;  // most kinds, and Component itself, have none
    auto it = k->operations_.find(name);
    if (it != k->operations_.end()) return &it->second;
  }
  return nullptr;
}

void ComponentKind::addOperation(Operation op) {
  std::string key = op.name;
  operations_[key] = std::move(op);
  // Bumped after the table is written, so a lookup made on seeing the new number finds the new
  // operation.
  operationsVersion_.fetch_add(1, std::memory_order_acq_rel);
}

bool ComponentKind::isA(const ComponentKind& other) const {
  for (const ComponentKind* k = this; k; k = k->base_)
    if (k == &other) return true;
  return false;
}

SystemHook ComponentKind::systemHook() const {
  for (const ComponentKind* k = this; k; k = k->base_)
    if (k->systemHook_) return k->systemHook_;
  return nullptr;
}

// The kind is made on the first call and never freed, so the pointers kept by the registry and by
// derived kinds stay valid until the program ends.
const ComponentKind& Component::staticKind() {
  static ComponentKind* kind = [] {
    auto* k = new ComponentKind("Component", nullptr, [] { return std::unique_ptr<Component>(); });
    Registry::instance().add(k);
    return k;
  }();
  return *kind;
}

ObjectRef Component::object() const { return owner_ ? owner_->ref() : ObjectRef(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  WorldInternals::setComponentEnabled(world(), *this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::startRoutine(std::string name, Routine routine) {
  // A routine runs only while its object is active; on an inactive object it never starts.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  WorldInternals::scheduler(world()).start(this, std::move(name), std::move(routine));
}

void Component::stopRoutine(std::string_view name) {
  WorldInternals::scheduler(world()).stop(this, name);
}
void Component::stopAllRoutines() { WorldInternals::scheduler(world()).stopAll(this); }
bool Component::isRoutineRunning(std::string_view name) const {
  // The owner test comes first because world() dereferences the owner.
  return owner_ && WorldInternals::scheduler(world()).running(this, name);
}

void Component::invoke(std::string operation, float seconds) {
  WorldInternals::scheduler(world()).invoke(this, object(), std::move(operation), seconds);
}

bool Component::call(std::string_view operation, const Arg& arg) {
  const Operation* op = kind().findOperation(operation);
  if (!op) return false;
  // True means the name was found, not that the method ran: an operation built with a std::string
  // parameter ignores an Arg holding an int32_t, and the call still returns true.
  op->call(*this, arg);
  return true;
}

Registry& Registry::instance() {
  // Made on first use, since kinds register from static initialisers whose order across source
  // files is not fixed.
  static Registry registry;
  return registry;
}

void Registry::add(const ComponentKind* kind) { kinds_[kind->name()] = kind; }

const ComponentKind* Registry::find(std::string_view name) const {
  auto it = kinds_.find(std::string(name));
  return it == kinds_.end() ? nullptr : it->second;
}

// The order is that of the hash map, so sort the result where order matters.
std::vector<const ComponentKind*> Registry::all() const {
  std::vector<const ComponentKind*> out;
  for (auto& [name, kind] : kinds_) out.push_back(kind);
  return out;
}

}  // namespace engine
