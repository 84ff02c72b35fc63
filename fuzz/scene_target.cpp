// Fuzz target: one scene file through the scene loader. A bad file must end in a DataError;
// any other exception, a crash or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>

#include "engine/core/data.h"
#include "engine/core/log.h"
#include "engine/core/scene_settings.h"
#include "engine/core/world.h"
#include "fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Scratch scratch("scene");
  const std::string file = scratch.write("Fuzzed.json", data, size);
  engine::World world(ARENA_CONTENT_DIR);
  world.log().setErrorSink([](const std::string&) {});
  engine::SceneSettings settings;
  try {
    engine::data::loadSceneFile(world, file, settings);
  } catch (const engine::DataError&) {
  }
  return 0;
}
