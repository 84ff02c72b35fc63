// Loads a named scene when its operation is called (a button's binding): the scene change takes
// effect after the current frame.
#pragma once

#include <string>

#include "engine/api/world.h"

class SceneLoader : public engine::Component {
  ENGINE_KIND(SceneLoader)
 public:
  std::string scene;

  template <class A>
  void fields(A& a) {
    a("scene", scene);
  }
  static void describe(engine::KindBuilder<SceneLoader>& k);
  void Load();
};
