// Scenes: loading one replaces every object that is not kept across loads.
#include <fstream>

#include "engine/core/data.h"
#include "engine/core/world.h"

namespace engine {

void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

void World::unloadScene() {
  // Removal handlers may create objects; they belong to the scene going away too.
  for (int round = 0;; ++round) {
    std::vector<ObjectRef> roots;
    for (auto& r : rootOrder_)
      if (GameObject* o = r.get(); o && !o->persistent_) roots.push_back(r);
    if (roots.empty()) break;
    if (round == kUnloadPassCap) {
      for (auto& r : roots) logLeftover("unload", kUnloadPassCap, *r);
      break;  // they stay in the world
    }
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
