// Assets (sprites, textures, sound clips, fonts) are referenced by name from scene data. The
// model keeps only the name and the pixel size; backends look the file up by name.
#pragma once

#include <string>

#include "handle.h"

namespace engine {

struct Asset {
  std::string name;
  int width = 0, height = 0;
  bool empty() const { return name.empty(); }
  bool operator==(const Asset& o) const { return name == o.name; }
};

struct Sprite : Asset {};
struct Texture : Asset {};
struct AudioClip : Asset {};

// An object template (prefab): a tree kept apart from every scene, copied by instantiate.
struct TemplateRef {
  std::string name;
  ObjectRef root;
  explicit operator bool() const { return static_cast<bool>(root); }
};

}  // namespace engine
