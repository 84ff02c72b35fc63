// The world: every live object, the frame loop, scenes and the engine's services.
//
// One frame (step):
//   0. input: the input takes what the platform queued since the last frame and applies the
//      changes of state in it (controller sticks, the screen's size and safe area), then the
//      systems' frame start (the interface layer routes presses, keys, typing and focus
//      changes to its widgets, and the on-screen sticks feed their axes)
//   1. start handlers of components that have not started
//   2. fixed steps while the scaled-time accumulator allows; each step first resumes the
//      game-time waits and runs the delayed calls that earlier steps asked for and that are due
//      at its time, then runs fixedUpdate handlers, then the systems' fixed step (physics and its
//      trigger events), then routines waiting for the fixed step
//   3. systems' frame work (navigation), then update handlers
//   4. routines waiting for the frame or for time, delayed calls
//   5. end of frame: removals (onDisable, onDestroy, children with their parent; handles go
//      empty), then a requested scene load
// Several worlds may live side by side (on one thread or one per thread); a handle resolves
// only in the world that created its object.
//
// The public face is what the game uses (engine/api/world.h states it): objects, finding,
// scenes, the loop's clock, and the services. The engine's bookkeeping (the routine scheduler,
// the object slots, the engine's own systems) is reached through WorldInternals
// (engine/core/world_internals.h), the engine's side door.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assets.h"
#include "game_object.h"
#include "handle.h"
#include "kind_lists.h"
#include "loop_list.h"
#include "message_receivers.h"
#include "object_slots.h"
#include "scene_settings.h"
#include "scheduler.h"
#include "time.h"
#include "world_table.h"

namespace engine {

class Log;
class Random;
class Resources;
class Input;
class Screen;
class Audio;
class Store;
class Singletons;
struct CopyPlan;
struct CopyBuild;

// An engine service that takes part in the loop (physics, navigation, input routing). Created on
// first use, or with the world (world_systems.h).
class System {
 public:
  virtual ~System() = default;
  // At the start of each frame, once the input has taken its queue.
  virtual void beginFrame() {}
  virtual void fixedStep(float /*dt*/) {}
  virtual void frame(float /*dt*/) {}
  virtual void sceneLoaded(const SceneSettings&) {}
  // Run order among systems within a phase: lower first.
  virtual int order() const { return 0; }
};

// A system the game may reach through World::system<S>(): the host activity, the browser, the
// deployment settings, the SDKs, the application (each states its rules in its own header). The
// engine's other systems (physics, navigation, input routing) are its own business.
class Service : public System {};

class World {
 public:
  explicit World(std::string contentDir = ARENA_CONTENT_DIR);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects. Trees stay within kMaxObjectDepth levels (engine/core/tree_depth.h): an object
  // or copy that would go deeper is not made, and the refusal is logged (an empty handle).
  ObjectRef create(std::string name, ObjectRef parent = {});
  // Requests removal at the end of the frame; the object and its children go together.
  void destroy(ObjectRef object);
  // Copies a tree (a template or a live object) to a new root at the given world placement.
  // References that pointed inside the tree point at the copy; others are kept.
  //
  // A copy of a template may leave parts waiting: an object inactive in the template (not its
  // root) and everything below it, when nothing else in the template names them but by a plain
  // reference to that object (CopyPlan, engine/core/copy_plan.h). A waiting part holds a slot
  // for its top object and the place it takes among its siblings, and nothing more. It is made,
  // exactly as the copy would have made it, when a handle to its top object first resolves
  // (wherever the handle came from: a field, a path, a child by index); its components take
  // their places in creation order as though made with the copy. Walks that see only active
  // objects (finding by name, tag or kind, messages, getComponentInChildren, activation,
  // removal) pass it by unmade. Each part is made from the template's own values, so a write
  // to one copy reaches no other copy and never the template.
  ObjectRef instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                        ObjectRef parent = {});
  ObjectRef instantiate(ObjectRef source, Vec3 position, Quat rotation, ObjectRef parent = {});
  ObjectRef instantiate(const TemplateRef& source);
  void dontDestroyOnLoad(ObjectRef object);

  // Finding. Only objects active in the hierarchy count, except by path.
  template <class T>
  T* findObjectOfType() const;
  template <class T>
  std::vector<T*> findObjectsOfType() const;
  ObjectRef findByName(std::string_view name) const;
  // "Canvas/Panel/Dialog" from a root; finds inactive objects too.
  ObjectRef findByPath(std::string_view path) const;
  ObjectRef findWithTag(std::string_view tag) const;
  std::vector<ObjectRef> findAllWithTag(std::string_view tag) const;
  std::vector<ObjectRef> roots() const;
  // Objects, waiting parts' included.
  size_t objectCount() const { return slots_.liveCount() + waitingObjects_; }

  // Scenes. A scene is a name on the list content/scenes.json (its build order), loaded from
  // content/scenes/NAME.json. loadScene takes effect after the current frame; a name off the
  // list, or a scene that fails to load then, is logged as an error and the game goes on (the
  // current scene stays, or, when the new one broke half-built, no scene). loadSceneNow
  // throws DataError instead, before unloading anything when the name or the file is bad.
  void loadScene(std::string name);
  void loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  int sceneIndex(std::string_view name) const;
  const SceneSettings& sceneSettings() const { return settings_; }
  void onSceneLoaded(std::function<void(const std::string&)> listener);

  // The loop.
  void step(double realSeconds);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // The time scale, held within 0..kMaxTimeScale (a value that is not a number changes nothing).
  void setTimeScale(float s);
  static constexpr float kMaxTimeScale = 100;
  // Fixed steps one frame may run: enough for a frame of maximumDeltaTime at time scale 1.
  // Beyond it (a high time scale) the rest of the frame's game time is dropped, and the first
  // time this happens it is logged as an error.
  int fixedStepCap() const;

  // Services.
  Log& log();
  Random& random();
  Resources& resources();
  Input& input();
  Screen& screen();
  Audio& audio();
  Store& store();
  // The components the game reaches directly, one per kind, per world (singletons.h).
  Singletons& singletons() { return *singletons_; }
  const Singletons& singletons() const { return *singletons_; }
  const std::string& contentDir() const { return contentDir_; }

  // A service of this world (see Service), made on first use; findSystem does not make it.
  template <std::derived_from<Service> S>
  S& system() {
    return anySystem<S>();
  }
  template <std::derived_from<Service> S>
  S* findSystem() const {
    return findAnySystem<S>();
  }

  // Removal, start and unload passes repeat while handlers add work, up to these many times
  // in one go; beyond that the rest waits for the next pass and each leftover object is
  // logged as an error.
  static constexpr int kStartPassCap = 64;
  static constexpr int kRemovalPassCap = 64;
  static constexpr int kUnloadPassCap = 16;

 private:
  // The engine's bookkeeping, reached through WorldInternals (engine/core/world_internals.h).
  friend class WorldInternals;
  void setComponentEnabled(Component& c, bool enabled);
  void refreshActivation(GameObject& o);
  void componentAdded(Component& c);
  void beginBatch();
  void endBatch();
  void batchCreated(GameObject& o);
  ObjectRef createTemplateRoot(std::string name);
  void destroyTemplate(ObjectRef root);
  void detach(GameObject& o);
  void attach(GameObject& o);
  void refreshRemoval(GameObject& o);
  void applySceneSettings(const SceneSettings& s);
  std::shared_ptr<const CopyPlan> preparedCopy(const GameObject& templateRoot) const;

  struct PendingStart {
    ObjectRef object;
    Component* component;
  };
  // The loop (world_loop.cpp).
  void runStarts();
  void fixedStep();
  // Activation (world_activation.cpp). bringUp is the one sequence for a component coming
  // alive: awake if it never was, then enable, each step only while the object is active.
  void bringUp(Component& c);
  void wake(GameObject& o);
  void sleep(GameObject& o);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  // Copies (world_copy.cpp): the plan's nodes from `first` through its tree, `first` into the
  // slot `firstId` holds (reserved, or the waiting part being made) under `parent`; its serial
  // numbers from `serial` on. Parts that may wait are left waiting when `leaveWaiting`.
  void makeNodes(CopyBuild& build, uint32_t first, ObjectId firstId, GameObject* parent);
  ObjectRef copyTree(const CopyPlan& plan, ObjectRef parent, bool mayWait);
  // Waiting parts (world_waiting.cpp).
  struct WaitingPart {
    const CopyPlan* plan = nullptr;
    ObjectId parent;                      // the made object whose child the part's top object is
    uint32_t node = 0;                    // the top object's place in the plan
    uint64_t serial = 0;                  // the serial numbers its components take, from here on
    std::unique_ptr<ObjectId[]> outside;  // copies of the plan node's `outside` nodes
  };
  uint32_t addWaiting(WaitingPart part);
  GameObject* makeWaiting(ObjectId id) const;
  GameObject* makeWaitingNow(ObjectId id);
  // Forgets the waiting part the id stands for and frees its slot.
  void dropWaiting(ObjectId id);
  const WaitingPart* waitingPart(ObjectId id) const;
  // Removal (world_removal.cpp).
  void processRemovals();
  void removeNow(GameObject& o);
  void compactLoops();
  // Scenes (world_scenes.cpp).
  void unloadScene();
  void loadRequestedScene(const std::string& name);
  // Hierarchy (world_hierarchy.cpp): every object of the scenes, roots first, in order.
  template <class Fn>
  void forEachLive(Fn&& fn) const;
  // An error about one object that a capped pass left for later.
  void logLeftover(const char* pass, int cap, const GameObject& o);
  System& addSystem(std::type_index type, std::unique_ptr<System> s);
  template <class S>
  S& anySystem();
  template <class S>
  S* findAnySystem() const;
  std::vector<System*> sortedSystems() const;
  void sortSystems() const;

  std::string contentDir_;
  Time time_;
  Scheduler scheduler_;
  ObjectSlots slots_;
  std::vector<ObjectRef> rootOrder_;      // scene roots in order
  std::vector<ObjectRef> templateRoots_;  // template trees, kept apart from every scene
  // Each template's copy plan, recorded at load, by the root's slot (world_copy.cpp). Plans
  // of templates removed since stay while copies may have parts waiting on them.
  std::unordered_map<uint32_t, std::shared_ptr<const CopyPlan>> preparedCopies_;
  std::vector<std::shared_ptr<const CopyPlan>> retiredPlans_;
  // Waiting parts of copies, by the number their top object's slot holds; and the objects in
  // them.
  std::vector<WaitingPart> waiting_;
  std::vector<uint32_t> freeWaiting_;
  size_t waitingObjects_ = 0;
  // Objects' names and tags, each text once (world_internals.h). They come from data and
  // code, a small set, and are kept for the world's life.
  std::unordered_set<std::string> texts_;
  KindLists kinds_;  // for finding by kind
  // Messages' receivers by kind, and the children a broadcast is walking, every level's in
  // turn (GameObject::broadcastMessage): kept to spare a look-up by name and an allocation.
  MessageReceivers messages_;
  std::vector<ObjectRef> broadcastWalk_;
  // Enabled components on active objects that have the handler, in the order they were
  // enabled: the loops walk only these (pooled, inactive objects and components without the
  // handler cost nothing per frame).
  LoopList<&Component::updateIndex_> updaters_;
  LoopList<&Component::fixedUpdateIndex_> fixedUpdaters_;
  std::vector<PendingStart> pendingStart_;
  std::vector<ObjectRef> pendingRemoval_;
  std::vector<ObjectRef> batchWake_;
  // The objects whose activity the running refreshes changed, each refresh's above the last
  // (world_activation.cpp): kept to spare an allocation per call.
  struct ActivationChange {
    ObjectRef object;
    bool woke;
  };
  std::vector<ActivationChange> activationChanges_;
  int batchDepth_ = 0;
  double accumulator_ = 0;
  bool stepCapLogged_ = false;
  std::string sceneName_;
  std::string pendingScene_;
  SceneSettings settings_;
  std::vector<std::function<void(const std::string&)>> sceneListeners_;
  std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
  mutable std::vector<System*> systemOrder_;
  // The systems a frame starts with, copied from systemOrder_ (a frame start may add systems),
  // kept to spare an allocation a frame.
  std::vector<System*> startingSystems_;

  std::unique_ptr<Log> log_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Singletons> singletons_;
};

template <class T>
T* World::findObjectOfType() const {
  return dynamic_cast<T*>(kinds_.first(T::staticKind(), [](Component* c) {
    return c->gameObject().activeInHierarchy() && dynamic_cast<T*>(c);
  }));
}

template <class T>
std::vector<T*> World::findObjectsOfType() const {
  std::vector<T*> out;
  for (Component* c : kinds_.ofKind(T::staticKind()))
    if (c->gameObject().activeInHierarchy())
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

template <class S>
S& World::anySystem() {
  auto it = systems_.find(std::type_index(typeid(S)));
  if (it != systems_.end()) return static_cast<S&>(*it->second);
  return static_cast<S&>(addSystem(std::type_index(typeid(S)), std::make_unique<S>(*this)));
}

template <class S>
S* World::findAnySystem() const {
  auto it = systems_.find(std::type_index(typeid(S)));
  return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

}  // namespace engine
