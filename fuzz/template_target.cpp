// Fuzz target: one template file through the template loader (it may name the content
// folder's own templates). A bad file must end in a DataError.
#include <cstddef>
#include <cstdint>

#include "engine/core/data.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Scratch scratch("template");
  const std::string file = scratch.write("Fuzzed.json", data, size);
  engine::World world(ARENA_CONTENT_DIR);
  world.log().setErrorSink([](const std::string&) {});
  try {
    engine::data::loadTemplateFile(world, file, "Fuzzed");
  } catch (const engine::DataError&) {
  }
  return 0;
}
