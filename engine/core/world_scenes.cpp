// Scenes: loading one replaces every object that is not kept across loads.
#include <fstream>

#include "engine/core/data.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Position of `name` in the content folder's scene list, or -1; `problem` says why when the
// list itself cannot be read. Only names on the list are scenes: a name never becomes a path.
int findInSceneList(const std::string& contentDir, std::string_view name, std::string* problem) {
  const std::string file = contentDir + "/scenes.json";
  Json list;
  try {
    list = data::readDataFile(file);
  } catch (const DataError& e) {
    if (problem) *problem = e.what();
    return -1;
  }
  if (!list.is_array()) {
    if (problem) *problem = file + ": the scene list is a JSON list of names";
    return -1;
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].is_string() && list[i].get_ref<const std::string&>() == name)
      return static_cast<int>(i);
  if (problem)
    *problem = file + ": no scene " + jsonPreview(Json(std::string(name))) + " in the list";
  return -1;
}

}  // namespace

void World::loadScene(std::string name) {
  std::string problem;
  if (findInSceneList(contentDir_, name, &problem) < 0) {
    log().error("cannot load scene: " + problem);
    return;  // the current scene stays
  }
  pendingScene_ = std::move(name);
}

void World::loadRequestedScene(const std::string& name) {
  try {
    loadSceneNow(name);
  } catch (const std::exception& e) {
    // Data never stops the game: the error is logged and the frame loop goes on.
    log().error(std::string("cannot load scene: ") + e.what());
  }
}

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
  compactLoops();
}

void World::loadSceneNow(const std::string& name) {
  std::string problem;
  if (findInSceneList(contentDir_, name, &problem) < 0) throw DataError(problem);
  const std::string file = contentDir_ + "/scenes/" + name + ".json";
  Json scene = data::readDataFile(file);  // an unreadable file leaves the current scene be
  unloadScene();
  SceneSettings settings;
  sceneName_ = name;
  beginBatch();
  try {
    data::loadScene(*this, scene, file, settings);
  } catch (...) {
    // What was built goes again before it ever woke, so nothing half-read runs.
    unloadScene();
    sceneName_.clear();
    endBatch();
    throw;
  }
  for (System* s : sortedSystems()) s->sceneLoaded(settings_);
  endBatch();
  for (auto& l : sceneListeners_) l(name);
}

void World::applySceneSettings(const SceneSettings& s) {
  settings_ = s;
  time_.fixedDeltaTime = settings_.fixedStep > 0 ? settings_.fixedStep : 0.02f;
}

int World::sceneIndex(std::string_view name) const {
  return findInSceneList(contentDir_, name, nullptr);
}

void World::onSceneLoaded(std::function<void(const std::string&)> listener) {
  sceneListeners_.push_back(std::move(listener));
}

}  // namespace engine
