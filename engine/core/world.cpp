#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/data.h"
#include "engine/core/resources.h"
#include "engine/services/audio.h"
#include "engine/services/input.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/services/store.h"

namespace engine {

World::World(std::string contentDir)
    : contentDir_(std::move(contentDir)),
      scheduler_(time_),
      log_(std::make_unique<Log>()),
      random_(std::make_unique<Random>()),
      input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>()),
      audio_(std::make_unique<Audio>()),
      store_(std::make_unique<Store>([this](const std::string& line) { log_->write(line); })) {
  resources_ = std::make_unique<Resources>(*this, contentDir_);
  slots_.emplace_back();  // index 0 is never used
  key_ = world_table::add(*this);
}

World::~World() {
  // Handlers must not run during teardown; routines die with their frames.
  scheduler_.clearAll();
  systems_.clear();
  components_.clear();
  live_.clear();
  for (auto& s : slots_) s.object.reset();
  // From here on every handle into this world reads empty.
  world_table::remove(key_);
}

Log& World::log() { return *log_; }
Random& World::random() { return *random_; }
Resources& World::resources() { return *resources_; }
Input& World::input() { return *input_; }
Screen& World::screen() { return *screen_; }
Audio& World::audio() { return *audio_; }
Store& World::store() { return *store_; }

// ---- objects ----

GameObject* World::resolve(ObjectId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  if (id.world != key_.index || id.worldGen != key_.gen) return nullptr;
  const Slot& s = slots_[id.index];
  return s.gen == id.gen ? s.object.get() : nullptr;
}

ObjectRef World::create(std::string name, ObjectRef parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  ObjectId id{index, slot.gen, key_.index, key_.gen};
  slot.object = std::make_unique<GameObject>(*this, id, std::move(name));
  GameObject& o = *slot.object;
  o.scene_ = sceneSerial_;
  ++liveCount_;
  GameObject* p = parent.get();
  if (p) {
    o.parent_ = p->ref();
    o.isTemplate_ = p->isTemplate_;
  }
  attach(o);
  o.activeInHierarchy_ = !o.isTemplate_ && (!p || p->activeInHierarchy_);
  return o.ref();
}

ObjectRef World::createTemplateRoot(std::string name) {
  ObjectRef r = create(std::move(name));
  GameObject& o = *r;
  detach(o);
  o.isTemplate_ = true;
  o.activeInHierarchy_ = false;
  o.persistent_ = true;
  templateRoots_.push_back(r);
  return r;
}

void World::markTemplate(GameObject& o) {
  o.isTemplate_ = true;
  o.activeInHierarchy_ = false;
  for (const ObjectRef& c : o.children_)
    if (GameObject* k = c.get()) markTemplate(*k);
}

void World::detach(GameObject& o) {
  std::vector<ObjectRef>* list = nullptr;
  if (GameObject* p = o.parentObject())
    list = &p->children_;
  else if (!o.isTemplate_ ||
           std::find(rootOrder_.begin(), rootOrder_.end(), o.ref()) != rootOrder_.end())
    list = &rootOrder_;
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), o.ref());
  if (it != list->end()) list->erase(it);
}

void World::attach(GameObject& o) {
  if (GameObject* p = o.parentObject())
    p->children_.push_back(o.ref());
  else if (!o.isTemplate_)
    rootOrder_.push_back(o.ref());
}

void World::destroy(ObjectRef object) {
  GameObject* o = object.get();
  if (!o || o->removing_ || o->isTemplate_) return;
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.removing_ = true;
    for (const ObjectRef& c : g.children_)
      if (GameObject* k = c.get()) mark(*k);
  };
  mark(*o);
  o->removalRequested_ = true;
  pendingRemoval_.push_back(object);
}

void World::refreshRemoval(GameObject& o) {
  GameObject* p = o.parentObject();
  bool removing = o.removalRequested_ || (p && p->removing_);
  if (removing == o.removing_) return;
  o.removing_ = removing;
  for (const ObjectRef& c : o.children_)
    if (GameObject* k = c.get()) refreshRemoval(*k);
}

void World::destroyTemplate(ObjectRef root) {
  if (GameObject* o = root.get(); o && o->isTemplate_) removeNow(*o);
}

void World::dontDestroyOnLoad(ObjectRef object) {
  GameObject* o = object.get();
  if (!o) return;
  while (o->parentObject()) o = o->parentObject();
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.persistent_ = true;
    for (const ObjectRef& c : g.children_)
      if (GameObject* k = c.get()) mark(*k);
  };
  mark(*o);
}

void World::forEachLive(const std::function<void(GameObject&)>& fn) const {
  std::function<void(const ObjectRef&)> walk = [&](const ObjectRef& r) {
    GameObject* o = r.get();
    if (!o) return;
    fn(*o);
    std::vector<ObjectRef> kids = o->children_;
    for (const ObjectRef& k : kids) walk(k);
  };
  std::vector<ObjectRef> roots = rootOrder_;
  for (const ObjectRef& r : roots) walk(r);
}

ObjectRef World::findByName(std::string_view name) const {
  ObjectRef found;
  forEachLive([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.name() == name) found = o.ref();
  });
  return found;
}

ObjectRef World::findByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  ObjectRef root = findAmong(rootOrder_, path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->find(path.substr(slash + 1));
}

ObjectRef World::findWithTag(std::string_view tag) const {
  ObjectRef found;
  forEachLive([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.tag() == tag) found = o.ref();
  });
  return found;
}

std::vector<ObjectRef> World::findAllWithTag(std::string_view tag) const {
  std::vector<ObjectRef> out;
  forEachLive([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag() == tag) out.push_back(o.ref());
  });
  return out;
}

std::vector<ObjectRef> World::roots() const { return rootOrder_; }

// ---- components and activation ----

void World::componentAdded(Component& c) {
  c.systemHook_ = c.kind().systemHook();
  c.loopIndex_ = components_.size();
  components_.push_back(&c);
  GameObject& o = c.gameObject();
  if (batchDepth_ > 0 || !o.activeInHierarchy()) return;
  ObjectRef keep = o.ref();
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (keep && o.activeInHierarchy()) enableComponent(c);
}

void World::enableComponent(Component& c) {
  if (c.enableNotified_ || !c.enabled_ || !c.gameObject().activeInHierarchy()) return;
  c.enableNotified_ = true;
  c.liveIndex_ = live_.size();
  live_.push_back(&c);
  if (!c.started_) pendingStart_.push_back({c.object(), &c});
  if (c.systemHook_) c.systemHook_(c, true);
  c.onEnable();
}

void World::disableComponent(Component& c) {
  if (!c.enableNotified_) return;
  c.enableNotified_ = false;
  if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
    live_[c.liveIndex_] = nullptr;
    liveDirty_ = true;
  }
  c.liveIndex_ = SIZE_MAX;
  if (c.systemHook_) c.systemHook_(c, false);
  c.onDisable();
}

void World::setComponentEnabled(Component& c, bool enabled) {
  c.enabled_ = enabled;
  if (batchDepth_ > 0) return;
  if (enabled) {
    if (c.gameObject().activeInHierarchy()) {
      if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
      }
      enableComponent(c);
    }
  } else {
    disableComponent(c);
  }
}

void World::wake(GameObject& o) {
  ObjectRef keep = o.ref();
  size_t n = o.components_.size();
  for (size_t i = 0; i < n && i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!keep || !o.activeInHierarchy()) return;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    if (keep && o.activeInHierarchy()) enableComponent(c);
  }
}

void World::sleep(GameObject& o) {
  for (auto& c : o.components_) {
    disableComponent(*c);
    scheduler_.stopAll(c.get());
  }
}

void World::refreshActivation(GameObject& root) {
  std::vector<ObjectRef> woke, slept;
  std::function<void(GameObject&, bool)> walk = [&](GameObject& o, bool parentActive) {
    bool now = !o.isTemplate_ && o.activeSelf_ && parentActive;
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      (now ? woke : slept).push_back(o.ref());
    }
    for (const ObjectRef& c : o.children_)
      if (GameObject* k = c.get()) walk(*k, now);
  };
  GameObject* p = root.parentObject();
  walk(root, p ? p->activeInHierarchy_ : true);
  if (batchDepth_ > 0) {
    for (auto& r : woke) batchWake_.push_back(r);
    return;
  }
  for (auto& r : slept)
    if (GameObject* o = r.get()) sleep(*o);
  for (auto& r : woke)
    if (GameObject* o = r.get(); o && o->activeInHierarchy_) wake(*o);
}

void World::beginBatch() { ++batchDepth_; }

void World::endBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<ObjectRef> list = std::move(batchWake_);
  batchWake_.clear();
  for (auto& r : list)
    if (GameObject* o = r.get(); o && o->activeInHierarchy_) wake(*o);
}

void World::batchCreated(GameObject& o) {
  if (o.activeInHierarchy_) batchWake_.push_back(o.ref());
}

// ---- copies ----

ObjectRef World::instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                             ObjectRef parent) {
  return instantiate(source.root, position, rotation, parent);
}

ObjectRef World::instantiate(const TemplateRef& source) {
  GameObject* s = source.root.get();
  if (!s) return {};
  return instantiate(source.root, s->localPosition(), s->localRotation(), {});
}

ObjectRef World::instantiate(ObjectRef source, Vec3 position, Quat rotation, ObjectRef parent) {
  if (!source) return {};
  beginBatch();
  ObjectRef copy;
  try {
    copy = data::copyTree(*this, *source, parent);
  } catch (...) {
    endBatch();
    throw;
  }
  if (GameObject* c = copy.get()) {
    c->setPosition(position);
    c->setRotation(rotation);
  }
  endBatch();
  return copy;
}

// ---- the loop ----

void World::runStarts() {
  // Starts may create objects whose starts run in the same pass.
  for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
    std::vector<PendingStart> list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& p : list) {
      GameObject* o = p.object.get();
      if (!o) continue;
      Component& c = *p.component;
      if (c.started_ || !c.enableNotified_) continue;
      c.started_ = true;
      c.start();
    }
  }
}

void World::compactComponents() {
  if (!componentsDirty_) return;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->loopIndex_ = i;
  componentsDirty_ = false;
}

void World::compactLive() {
  if (!liveDirty_) return;
  std::erase(live_, nullptr);
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
  liveDirty_ = false;
}

std::vector<System*> World::sortedSystems() const {
  if (systemOrder_.size() != systems_.size()) {
    systemOrder_.clear();
    for (auto& [type, s] : systems_) systemOrder_.push_back(s.get());
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
  }
  return systemOrder_;
}

System& World::addSystem(std::type_index type, std::unique_ptr<System> s) {
  System& ref = *s;
  systems_[type] = std::move(s);
  systemOrder_.clear();
  if (!sceneName_.empty()) ref.sceneLoaded(settings_);
  return ref;
}

void World::fixedStep() {
  runStarts();
  time_.inFixedStep = true;
  ++time_.fixedStepCount;
  time_.fixedTime += time_.fixedDeltaTime;
  scheduler_.beginFixedStep();
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_) c->fixedUpdate();
  }
  for (System* s : sortedSystems()) s->fixedStep(time_.fixedDeltaTime);
  time_.inFixedStep = false;
  scheduler_.afterFixedStep();
}

void World::step(double realSeconds) {
  if (!(realSeconds >= 0)) realSeconds = 0;
  input_->beginFrame();
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(realSeconds);
  time_.realtime += realSeconds;
  double dt = std::min<double>(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = static_cast<float>(dt);
  time_.time += dt;

  runStarts();
  accumulator_ += dt;
  const double fixed = time_.fixedDeltaTime;
  while (fixed > 0 && accumulator_ + 1e-9 >= fixed) {
    accumulator_ -= fixed;
    fixedStep();
  }
  if (accumulator_ < 0) accumulator_ = 0;

  runStarts();
  for (System* s : sortedSystems()) s->frame(time_.deltaTime);
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_) c->update();
  }
  scheduler_.afterFrame();
  processRemovals();
  compactComponents();
  compactLive();
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    loadSceneNow(name);
  }
}

void World::processRemovals() {
  for (int guard = 0; guard < 64 && !pendingRemoval_.empty(); ++guard) {
    std::vector<ObjectRef> list = std::move(pendingRemoval_);
    pendingRemoval_.clear();
    for (auto& r : list)
      if (GameObject* o = r.get()) removeNow(*o);
  }
}

void World::removeNow(GameObject& root) {
  std::vector<GameObject*> tree;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    g.removing_ = true;
    tree.push_back(&g);
    for (const ObjectRef& c : g.children_)
      if (GameObject* k = c.get()) collect(*k);
  };
  collect(root);
  ObjectRef rootRef = root.ref();
  for (GameObject* g : tree)
    for (auto& c : g->components_) disableComponent(*c);
  for (GameObject* g : tree)
    for (auto& c : g->components_)
      if (c->awoken_) c->onDestroy();
  // Handlers above may have removed this tree already (a nested unload).
  if (!rootRef) return;
  for (GameObject* g : tree)
    for (auto& c : g->components_) {
      scheduler_.stopAll(c.get());
      scheduler_.cancelInvokes(c.get());
      if (c->loopIndex_ < components_.size() && components_[c->loopIndex_] == c.get()) {
        components_[c->loopIndex_] = nullptr;
        componentsDirty_ = true;
      }
    }
  detach(root);
  if (root.isTemplate_) std::erase(templateRoots_, root.ref());
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    uint32_t index = (*it)->id_.index;
    Slot& s = slots_[index];
    s.object.reset();
    ++s.gen;
    freeSlots_.push_back(index);
    --liveCount_;
  }
}

// ---- scenes ----

void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

void World::unloadScene() {
  // Removal handlers may create objects; they belong to the scene going away too.
  for (int guard = 0; guard < 16; ++guard) {
    std::vector<ObjectRef> roots;
    for (auto& r : rootOrder_)
      if (GameObject* o = r.get(); o && !o->persistent_) roots.push_back(r);
    if (roots.empty()) break;
    for (auto& r : roots)
      if (GameObject* o = r.get()) removeNow(*o);
  }
  pendingRemoval_.clear();
  compactComponents();
  compactLive();
}

void World::loadSceneNow(const std::string& name) {
  std::string file = contentDir_ + "/scenes/" + name + ".json";
  {
    std::ifstream probe(file);
    if (!probe) throw DataError(file + ": no scene named \"" + name + "\"");
  }
  unloadScene();
  ++sceneSerial_;
  SceneSettings settings;
  sceneName_ = name;
  beginBatch();
  try {
    data::loadSceneFile(*this, file, settings);
  } catch (...) {
    endBatch();
    throw;
  }
  for (System* s : sortedSystems()) s->sceneLoaded(settings_);
  endBatch();
  compactComponents();
  for (auto& l : sceneListeners_) l(name);
}

void World::applySceneSettings(const SceneSettings& s) {
  settings_ = s;
  time_.fixedDeltaTime = settings_.fixedStep > 0 ? settings_.fixedStep : 0.02f;
}

int World::sceneIndex(std::string_view name) const {
  std::ifstream in(contentDir_ + "/scenes.json");
  if (!in) return -1;
  Json list = Json::parse(in, nullptr, false);
  if (!list.is_array()) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].is_string() && list[i].get<std::string>() == name) return static_cast<int>(i);
  return -1;
}

void World::onSceneLoaded(std::function<void(const std::string&)> listener) {
  sceneListeners_.push_back(std::move(listener));
}

}  // namespace engine
