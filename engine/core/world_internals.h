// The engine's side door into World: what the loaders, GameObject, Component and the engine's
// systems need to keep the world's books, and what the driver and the tests look at. Not part of
// the game's door (engine/api/): only the engine and the engine_internal CMake target see it.
#pragma once

#ifndef ARENA_ENGINE_INTERNAL
#error "engine-internal header: game code reaches the engine through engine/api/ only"
#endif

#include <memory>
#include <string>
#include <vector>

#include "world.h"

namespace engine {

class WorldInternals {
 public:
  // Any system of the world, the engine's own too (physics, navigation, input routing), made on
  // first use; findSystem does not make it.
  template <class S>
  static S& system(World& w) {
    return w.anySystem<S>();
  }
  template <class S>
  static S* findSystem(const World& w) {
    return w.findAnySystem<S>();
  }
  // What each kind of component has for a message name, and the list a broadcast walks.
  static MessageReceivers& messages(World& w) { return w.messages_; }
  static std::vector<ObjectRef>& broadcastWalk(World& w) { return w.broadcastWalk_; }
  // The routines and delayed calls of the world's components.
  static Scheduler& scheduler(World& w) { return w.scheduler_; }
  // The object of a handle of this world; null when removed or when the handle is another
  // world's. A part of a copy that waits is made here (World::instantiate).
  static GameObject* resolve(const World& w, ObjectId id) {
    if (GameObject* o = w.slots_.resolve(id)) return o;
    return w.slots_.waitingPart(id) != ObjectSlots::kNoPart ? w.makeWaiting(id) : nullptr;
  }
  // The same without making a waiting part: null for it.
  static GameObject* peek(const World& w, ObjectId id) { return w.slots_.resolve(id); }
  static void setComponentEnabled(World& w, Component& c, bool enabled) {
    w.setComponentEnabled(c, enabled);
  }
  // Recomputes active-in-hierarchy below `o` and runs the handlers of what changed.
  static void refreshActivation(World& w, GameObject& o) { w.refreshActivation(o); }
  static void componentAdded(World& w, Component& c) { w.componentAdded(c); }
  // Objects created by a loader start in a batch: awake/enable once the whole tree exists.
  static void beginBatch(World& w) { w.beginBatch(); }
  static void endBatch(World& w) { w.endBatch(); }
  // Called by the loaders for each object created inside a batch.
  static void batchCreated(World& w, GameObject& o) { w.batchCreated(o); }
  // A template tree's root: kept apart from every scene, never active, never in the loop.
  static ObjectRef createTemplateRoot(World& w, std::string name) {
    return w.createTemplateRoot(std::move(name));
  }
  // Removes a template tree at once (a template that failed to load).
  static void destroyTemplate(World& w, ObjectRef root) { w.destroyTemplate(root); }
  // Hierarchy bookkeeping for GameObject::setParent.
  static void detach(World& w, GameObject& o) { w.detach(o); }
  static void attach(World& w, GameObject& o) { w.attach(o); }
  // A subtree moved out of (or into) a tree that is to be removed follows its new parent.
  static void refreshRemoval(World& w, GameObject& o) { w.refreshRemoval(o); }
  static std::vector<ObjectRef>& rootList(World& w) { return w.rootOrder_; }
  // Called by the loader once a scene's settings are read, before its objects exist.
  static void applySceneSettings(World& w, const SceneSettings& s) { w.applySceneSettings(s); }
  // A template's copy plan (null when none was recorded, or for an object that is not a
  // template's root).
  static std::shared_ptr<const CopyPlan> preparedCopy(const World& w, const GameObject& root) {
    return w.preparedCopy(root);
  }
  // Copies a tree under `parent` (inside a batch: the caller ends it); a copy of a template
  // with a plan may leave parts waiting when `mayWait` (World::instantiate).
  static ObjectRef copyTree(World& w, GameObject& source, ObjectRef parent, bool mayWait);
  // The name of a waiting part's top object, and the levels of its tree; null and 0 when the
  // id stands for none.
  static const std::string* waitingName(const World& w, ObjectId id);
  static int waitingHeight(const World& w, ObjectId id);
  // The world's one copy of a text (objects' names and tags), kept as long as the world.
  static const std::string& keepText(World& w, std::string text) {
    return *w.texts_.insert(std::move(text)).first;
  }
  static void setPreparedCopy(World& w, std::shared_ptr<const CopyPlan> p);
};

}  // namespace engine
