#include "ui/scene_loader.h"

#include "engine/api/services.h"
#include "engine/api/world.h"

ENGINE_REGISTER(SceneLoader, engine::Component)

void SceneLoader::describe(engine::KindBuilder<SceneLoader>& k) {
  k.op("Load", &SceneLoader::Load);
}

void SceneLoader::Load() {
  // An unknown name would stop the game at the end of the frame; it is refused here instead.
  if (scene.empty() || world().sceneIndex(scene) < 0) {
    world().log().write("SceneLoader: no scene named \"" + scene + "\"");
    return;
  }
  world().loadScene(scene);
}
