#include "engine/core/game_object.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/small_list.h"
#include "engine/core/tree_depth.h"
#include "engine/core/world.h"
#include "engine/core/world_internals.h"
#include "engine/core/world_table.h"

namespace engine {

GameObject* ObjectRef::makeWaiting() const {
  World* w = world_table::find(id_.world, id_.worldGen);
  return w ? WorldInternals::resolve(*w, id_) : nullptr;
}

World* ObjectRef::world() const {
  return id_.index == 0 ? nullptr : world_table::find(id_.world, id_.worldGen);
}

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : name_(&WorldInternals::keepText(world, std::move(name))),
      tag_(&WorldInternals::keepText(world, "Untagged")),
      id_(id) {}

void GameObject::setName(const std::string& name) {
  name_ = &WorldInternals::keepText(world(), name);
}

void GameObject::setTag(const std::string& tag) { tag_ = &WorldInternals::keepText(world(), tag); }

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  WorldInternals::refreshActivation(world(), *this);
}

namespace {
// An object's world placement in one pass over its ancestors. Each level composes exactly as
// position(), rotation() and lossyScale() do one by one, so the results are the same to the
// bit; asking each of them per level instead costs a number of steps that grows with the
// square of the depth.
GameObject::Placement worldFrame(const GameObject& o) {
  const GameObject* p = o.parentObject();
  if (!p) return {o.localPosition(), o.localRotation(), o.localScale()};
  const GameObject::Placement f = worldFrame(*p);
  return {f.apply(o.localPosition()), normalize(f.rotation * o.localRotation()),
          engine::scale(f.scale, o.localScale())};
}
}  // namespace

GameObject::Placement GameObject::worldPlacement() const { return worldFrame(*this); }

Vec3 GameObject::positionUnderParent() const {
  return worldFrame(*parentObject_).apply(localPosition_);
}

void GameObject::setPositionUnderParent(Vec3 world) {
  localPosition_ = parentObject_->inverseTransformPoint(world);
}

Quat GameObject::rotationUnderParent() const {
  return normalize(parentObject_->rotation() * localRotation_);
}

void GameObject::setRotationUnderParent(Quat world) {
  localRotation_ = normalize(parentObject_->rotation().inverse() * world);
}

Vec3 GameObject::lossyScale() const {
  const GameObject* p = parentObject();
  return p ? engine::scale(p->lossyScale(), localScale_) : localScale_;
}

Vec3 GameObject::transformPoint(Vec3 local) const { return worldFrame(*this).apply(local); }

namespace {
// a / b per axis, 0 where b is 0.
Vec3 divideOrZero(Vec3 a, Vec3 b) {
  auto div = [](float x, float y) { return y != 0 ? x / y : 0.0f; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

// A world point in the local space of an object placed at `f`.
Vec3 toLocal(const GameObject::Placement& f, Vec3 world) {
  return divideOrZero(f.rotation.inverse() * (world - f.position), f.scale);
}
}  // namespace

Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
  return toLocal(worldFrame(*this), world);
}

void GameObject::setParent(ObjectRef parent, bool keepWorldPlacement) {
  GameObject* newParent = parent.get();
  // Refuse cycles: the new parent must not be this object or below it.
  for (GameObject* p = newParent; p; p = p->parentObject())
    if (p == this) return;
  if (newParent && treeLevel(newParent) + treeHeight(*this) > kMaxObjectDepth) {
    world().log().error(tooDeepMessage("put", name(), *newParent));
    return;
  }
  // Each placement in one walk, as setPosition, setRotation and lossyScale would have it.
  const Placement was = keepWorldPlacement ? worldFrame(*this) : Placement{};
  WorldInternals::detach(world(), *this);
  parentObject_ = newParent;
  WorldInternals::attach(world(), *this);
  WorldInternals::refreshRemoval(world(), *this);
  if (keepWorldPlacement) {
    const Placement under =
        newParent ? worldFrame(*newParent) : Placement{{}, Quat::identity(), Vec3::one()};
    localPosition_ = newParent ? toLocal(under, was.position) : was.position;
    localRotation_ = normalize(newParent ? under.rotation.inverse() * was.rotation : was.rotation);
    localScale_ = divideOrZero(was.scale, under.scale);
  }
  WorldInternals::refreshActivation(world(), *this);
}

ObjectRef GameObject::child(int index) const {
  if (index < 0 || index >= childCount()) return {};
  return children_[static_cast<size_t>(index)];
}

int GameObject::siblingIndex() const {
  const std::vector<ObjectRef>& siblings =
      parentObject() ? parentObject()->children_ : WorldInternals::rootList(world());
  auto it = std::find(siblings.begin(), siblings.end(), ref());
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void GameObject::setAsLastSibling() {
  std::vector<ObjectRef>& siblings =
      parentObject() ? parentObject()->children_ : WorldInternals::rootList(world());
  auto it = std::find(siblings.begin(), siblings.end(), ref());
  if (it == siblings.end()) return;
  siblings.erase(it);
  siblings.push_back(ref());
}

namespace {
// The name of the object a handle names, without making a part of a copy that waits; null
// once it is gone.
const std::string* nameOf(const ObjectRef& r) {
  if (GameObject* o = r.peek()) return &o->name();
  World* w = r.world();
  return w ? WorldInternals::waitingName(*w, r.id()) : nullptr;
}

// Index of `self` among the same-named objects of `siblings`.
int sameNameIndex(const std::vector<ObjectRef>& siblings, const GameObject& self) {
  int k = 0;
  for (const ObjectRef& r : siblings) {
    if (r == self.ref()) return k;
    const std::string* name = nameOf(r);
    if (name && *name == self.name()) ++k;
  }
  return k;
}

// "name" or "name[k]".
void splitSegment(std::string_view seg, std::string_view& name, int& k) {
  name = seg;
  k = 0;
  if (seg.size() >= 3 && seg.back() == ']') {
    size_t open = seg.rfind('[');
    if (open != std::string_view::npos && open > 0) {
      int value = 0;
      auto digits = seg.substr(open + 1, seg.size() - open - 2);
      auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (ec == std::errc() && ptr == digits.data() + digits.size() && !digits.empty()) {
        name = seg.substr(0, open);
        k = value;
      }
    }
  }
}
}  // namespace

ObjectRef findAmong(const std::vector<ObjectRef>& siblings, std::string_view segment) {
  std::string_view name;
  int k = 0;
  splitSegment(segment, name, k);
  int seen = 0;
  for (const ObjectRef& r : siblings) {
    const std::string* own = nameOf(r);
    if (!own || *own != name) continue;
    if (seen++ == k) return r;
  }
  // A name that itself ends in "[k]".
  if (name != segment)
    for (const ObjectRef& r : siblings)
      if (const std::string* own = nameOf(r); own && *own == segment) return r;
  return {};
}

std::string GameObject::path() const {
  const std::vector<ObjectRef>& siblings =
      parentObject() ? parentObject()->children_ : WorldInternals::rootList(world());
  int k = sameNameIndex(siblings, *this);
  std::string own = k == 0 ? *name_ : *name_ + "[" + std::to_string(k) + "]";
  return parentObject() ? parentObject()->path() + "/" + own : own;
}

ObjectRef GameObject::find(std::string_view relativePath) const {
  ObjectRef at = ref();
  while (!relativePath.empty()) {
    size_t slash = relativePath.find('/');
    std::string_view seg = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? "" : relativePath.substr(slash + 1);
    if (seg.empty() || seg == ".") continue;
    GameObject* o = at.get();
    if (!o) return {};
    if (seg == "..") {
      at = o->parent();
      continue;
    }
    at = findAmong(o->children_, seg);
    if (at.id().index == 0) return {};  // not found (the last object found is not made here)
  }
  return at;
}

Component* GameObject::addComponent(const ComponentKind& kind) {
  std::unique_ptr<Component> c = kind.create();
  if (!c) return nullptr;
  Component* raw = c.get();
  attachComponent(std::move(c));
  return raw;
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  WorldInternals::componentAdded(world(), *raw);
}

Component* GameObject::getComponent(const ComponentKind& kind) const {
  for (const auto& c : components_)
    if (c->kind().isA(kind)) return c.get();
  return nullptr;
}

namespace {
bool deliver(const GameObject& o, MessageReceivers::Message& message, const Arg& arg) {
  // Handlers may add components: walk by index over the count at the start.
  bool any = false;
  const auto& components = o.components();
  size_t n = components.size();
  for (size_t i = 0; i < n && i < components.size(); ++i) {
    Component& c = *components[i];
    if (const Operation* op = message.operationOf(c.kind())) {
      op->call(c, arg);
      any = true;
    }
  }
  return any;
}

void broadcast(World& w, GameObject& o, MessageReceivers::Message& message, const Arg& arg) {
  ObjectRef self = o.ref();
  deliver(o, message, arg);
  if (!self) return;
  // The children as they were before the handlers ran (they may add, move or remove some),
  // kept on the world's list above the levels being walked, and taken off again after.
  std::vector<ObjectRef>& walk = WorldInternals::broadcastWalk(w);
  const ListLevel level(walk);
  const size_t first = level.first();
  walk.insert(walk.end(), o.children().begin(), o.children().end());
  const size_t end = walk.size();
  for (size_t i = first; i < end; ++i)
    if (GameObject* k = walk[i].peek(); k && k->activeInHierarchy()) broadcast(w, *k, message, arg);
}
}  // namespace

bool GameObject::sendMessage(std::string_view operation, const Arg& arg) {
  return deliver(*this, WorldInternals::messages(world()).message(operation), arg);
}

void GameObject::broadcastMessage(std::string_view operation, const Arg& arg) {
  World& w = world();
  broadcast(w, *this, WorldInternals::messages(w).message(operation), arg);
}

}  // namespace engine
