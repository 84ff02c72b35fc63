// The world's life, its services and its systems. The rest of World lives by job in
// world_objects.cpp (the slot table), world_hierarchy.cpp (parents, roots, finding),
// world_activation.cpp, world_copy.cpp, world_loop.cpp, world_removal.cpp and world_scenes.cpp.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/audio.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/singletons.h"
#include "engine/core/store.h"
#include "engine/core/world_systems.h"

namespace engine {

World::World(std::string contentDir)
    : contentDir_(std::move(contentDir)),
      scheduler_(time_),
      log_(std::make_unique<Log>()),
      random_(std::make_unique<Random>()),
      input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>()),
      audio_(std::make_unique<Audio>()),
      store_(std::make_unique<Store>([this](const std::string& line) { log_->error(line); })),
      singletons_(std::make_unique<Singletons>(*this)) {
  resources_ = std::make_unique<Resources>(*this, contentDir_);
  slots_.setWorld(world_table::add(*this));
  for (const WorldSystem& s : worldSystems()) addSystem(s.type, s.make(*this));
}

World::~World() {
  // Handlers must not run during teardown; routines die with their frames.
  scheduler_.clearAll();
  systems_.clear();
  kinds_.clear();
  updaters_.clear();
  fixedUpdaters_.clear();
  slots_.clear();
  // From here on every handle into this world reads empty.
  world_table::remove(slots_.world());
}

Log& World::log() { return *log_; }
Random& World::random() { return *random_; }
Resources& World::resources() { return *resources_; }
Input& World::input() { return *input_; }
Screen& World::screen() { return *screen_; }
Audio& World::audio() { return *audio_; }
Store& World::store() { return *store_; }

std::vector<System*> World::sortedSystems() const {
  sortSystems();
  return systemOrder_;
}

void World::sortSystems() const {
  if (systemOrder_.size() != systems_.size()) {
    systemOrder_.clear();
    for (auto& [type, s] : systems_) systemOrder_.push_back(s.get());
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](System* a, System* b) { return a->order() < b->order(); });
  }
}

System& World::addSystem(std::type_index type, std::unique_ptr<System> s) {
  System& ref = *s;
  systems_[type] = std::move(s);
  systemOrder_.clear();
  if (!sceneName_.empty()) ref.sceneLoaded(settings_);
  return ref;
}

void World::logLeftover(const char* pass, int cap, const GameObject& o) {
  log_->write("error: the " + std::string(pass) + " pass stopped after " + std::to_string(cap) +
              " rounds; left for later: " + o.path());
}

}  // namespace engine
