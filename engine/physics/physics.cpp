#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/swap_registry.h"
#include "engine/physics/broadphase.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape.h"

namespace engine {
namespace {

// An overlapping pair, `a` being the side registered first. A collider is touched only while
// the registration of that serial stands (Physics::Impl::stands): until then it exists.
struct Contact {
  uint64_t serialA, serialB;
  Collider* a;
  Collider* b;
  bool operator<(const Contact& o) const {
    return std::tie(serialA, serialB) < std::tie(o.serialA, o.serialB);
  }
};

// A registered collider as it stands at the start of the pair search.
struct Snapshot {
  Collider* collider;
  const GameObject* object;
  ColliderShape shape;
  uint64_t serial;
  int layer;
};

// Whether every coordinate of both corners is finite: x - x is 0 for a finite x and NaN for an
// infinity or a NaN, which the sum carries on.
bool finite(Vec3 a, Vec3 b) {
  const float zero =
      (a.x - a.x) + (a.y - a.y) + (a.z - a.z) + (b.x - b.x) + (b.y - b.y) + (b.z - b.z);
  return zero == 0;
}

}  // namespace

struct Physics::Impl {
  SwapRegistry<Collider, &Collider::slot_> colliders;
  SwapRegistry<Rigidbody, &Rigidbody::slot_> bodies;
  uint64_t nextSerial = 1;
  LayerMatrix layers;
  Vec3 gravity{};
  std::vector<Contact> pairs;  // overlapping at the last step, sorted

  // Serials whose registration ended since the last step's comparison: the first `sortedCount`
  // sorted, the few since then in the order they ended (a handler that hides a projectile adds
  // one between two checks, which a sort each time would make quadratic).
  // Every collider leaves the registry before it goes, so a contact whose serials are not here
  // names two colliders that still exist, registered as they were when it was found.
  std::vector<uint64_t> ended_registrations;
  size_t sortedCount = 0;
  static constexpr size_t kUnsortedTail = 32;
  int depth = 0;  // steps running, a handler's own step inside the world's

  bool stands(uint64_t serial) {
    if (ended_registrations.empty()) return true;
    auto& ended = ended_registrations;
    if (ended.size() - sortedCount > kUnsortedTail) {
      std::sort(ended.begin(), ended.end());
      sortedCount = ended.size();
    }
    const auto sortedEnd = ended.begin() + static_cast<std::ptrdiff_t>(sortedCount);
    return std::find(sortedEnd, ended.end(), serial) == ended.end() &&
           !std::binary_search(ended.begin(), sortedEnd, serial);
  }
  bool bothStand(const Contact& k) { return stands(k.serialA) && stands(k.serialB); }
  // Drops the pairs that name an ended registration, as the next comparison would, and forgets
  // the serials: for a world that registers and leaves many times between steps (paused).
  void forgetEnded() {
    std::erase_if(pairs, [&](const Contact& k) { return !bothStand(k); });
    ended_registrations.clear();
    sortedCount = 0;
  }

  // Calls the handler on every component of `self`'s object with `other`, checking before each
  // call that both sides are still registered: a handler may have disabled, deactivated or
  // removed either one, or loaded a scene, which removes everything at once.
  void deliverTo(const Contact& k, bool selfIsA, bool enter) {
    if (!bothStand(k)) return;
    Collider& other = *(selfIsA ? k.b : k.a);
    const GameObject& o = (selfIsA ? k.a : k.b)->gameObject();
    // Components added by the handlers themselves wait for the next contact.
    const size_t count = o.components().size();
    for (size_t i = 0; i < count; ++i) {
      if (i > 0 && !bothStand(k)) return;
      if (i >= o.components().size()) return;
      Component& c = *o.components()[i];
      if (enter)
        c.onTriggerEnter(other);
      else
        c.onTriggerExit(other);
    }
  }
  void deliver(const Contact& k, bool enter) {
    deliverTo(k, true, enter);
    deliverTo(k, false, enter);
  }

  // Scratch kept between steps for its capacity.
  std::vector<Snapshot> snapshots;
  Broadphase broadphase;
  std::vector<BroadBox> boxes;
  std::vector<std::pair<uint32_t, uint32_t>> candidates;
  std::vector<Contact> found, ended, entered;
};

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  sceneLoaded(world.sceneSettings());
}

Physics::~Physics() = default;

void Physics::sceneLoaded(const SceneSettings& settings) {
  impl_->layers = LayerMatrix(settings);
  impl_->gravity = settings.gravity;
}

void Physics::add(Collider* c) {
  if (impl_->colliders.add(c)) c->serial_ = impl_->nextSerial++;
}

void Physics::remove(Collider* c) {
  if (!impl_->colliders.remove(c)) return;
  Impl& m = *impl_;
  m.ended_registrations.push_back(c->serial_);
  if (m.depth == 0 && m.ended_registrations.size() > 64 + m.pairs.size()) m.forgetEnded();
}

void Physics::addBody(Rigidbody* b) { impl_->bodies.add(b); }

void Physics::removeBody(Rigidbody* b) { impl_->bodies.remove(b); }

size_t Physics::colliderCount() const { return impl_->colliders.size(); }
size_t Physics::bodyCount() const { return impl_->bodies.size(); }

size_t Physics::pairCount() const {
  return static_cast<size_t>(std::count_if(impl_->pairs.begin(), impl_->pairs.end(),
                                           [&](const Contact& k) { return impl_->bothStand(k); }));
}

std::vector<Collider*> Physics::overlapPoint(Vec3 p) const {
  std::vector<Collider*> out;
  for (Collider* c : impl_->colliders)
    if (c->isActiveAndEnabled() && contains(c->worldShape(), p)) out.push_back(c);
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  return out;
}

void Physics::fixedStep(float dt) {
  Impl& m = *impl_;
  for (Rigidbody* b : m.bodies)
    if (b->isActiveAndEnabled()) b->integrate(m.gravity, dt);

  m.snapshots.clear();
  m.boxes.clear();
  for (Collider* c : m.colliders) {
    if (!c->isActiveAndEnabled()) continue;
    ColliderShape shape = c->worldShape();
    // A broken transform (NaN, infinity) overlaps nothing rather than upsetting the sweep.
    if (!finite(shape.min, shape.max)) continue;
    const int layer = c->layer();
    m.snapshots.push_back({c, &c->gameObject(), shape, c->serial(), layer});
    m.boxes.push_back({{shape.min.x, shape.min.y, shape.min.z},
                       {shape.max.x, shape.max.y, shape.max.z},
                       c->isTrigger,
                       m.layers.group(layer),
                       m.layers.meets(layer)});
  }

  m.found.clear();
  m.broadphase.findPairs(m.boxes, m.candidates);
  for (auto [i, j] : m.candidates) {
    const Snapshot* a = &m.snapshots[i];
    const Snapshot* b = &m.snapshots[j];
    if (a->object == b->object || !m.layers.meet(a->layer, b->layer)) continue;
    if (!overlaps(a->shape, b->shape)) continue;
    if (b->serial < a->serial) std::swap(a, b);
    m.found.push_back({a->serial, b->serial, a->collider, b->collider});
  }
  std::sort(m.found.begin(), m.found.end());

  // Compare with the last step. A pair whose collider has left the registry since then (or
  // registered again, which gives it a new serial) is dropped without an event.
  m.ended.clear();
  m.entered.clear();
  size_t i = 0, j = 0;
  while (i < m.pairs.size() || j < m.found.size()) {
    if (j == m.found.size() || (i < m.pairs.size() && m.pairs[i] < m.found[j])) {
      if (m.bothStand(m.pairs[i])) m.ended.push_back(m.pairs[i]);
      ++i;
    } else if (i == m.pairs.size() || m.found[j] < m.pairs[i]) {
      m.entered.push_back(m.found[j++]);
    } else {
      ++i, ++j;
    }
  }
  m.pairs.swap(m.found);
  // Every pair now names registered colliders. A step run by a handler keeps the list: the
  // world's step still delivers pairs found before the handler ran.
  if (m.depth == 0) m.ended_registrations.clear(), m.sortedCount = 0;

  // Handlers may run a step of their own (a test, a tool); hand them fresh lists.
  std::vector<Contact> ended = std::move(m.ended), entered = std::move(m.entered);
  {
    struct Nested {
      int& depth;
      explicit Nested(int& d) : depth(++d) {}
      ~Nested() { --depth; }
    } nested(m.depth);
    for (const Contact& k : ended) m.deliver(k, false);
    for (const Contact& k : entered) m.deliver(k, true);
  }
  ended.clear();
  entered.clear();
  m.ended = std::move(ended);
  m.entered = std::move(entered);
}

}  // namespace engine
