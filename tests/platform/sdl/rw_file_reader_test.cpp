// Content read through SDL_RWops, as on Android (where it reaches the APK's assets), keeps the
// engine's reader contract: exact bytes, the bound, and a missing file told apart; installed as
// the engine's reader, every content read goes through it.
#include "platform/sdl/rw_file_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace {

namespace fs = std::filesystem;

int reads = 0;

engine::FileRead countingReader(const std::string& file, size_t maxBytes, std::string& out) {
  ++reads;
  return platform::readFileThroughSdl(file, maxBytes, out);
}

TEST(RwFileReader, KeepsTheReadersContract) {
  const fs::path dir = fs::temp_directory_path() / ("arena-rw-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string bytes = std::string("{\"a\": \"\xE5\xA5\x96\"}\0tail", 16) +
                            std::string(100'000, 'x');  // more than one chunk
  std::ofstream(dir / "f.json", std::ios::binary) << bytes;
  struct Case {
    const char* what;
    std::string file;
    size_t limit;
    engine::FileRead result;
    size_t size;
  };
  const Case cases[] = {
      {"whole", (dir / "f.json").string(), bytes.size(), engine::FileRead::Ok, bytes.size()},
      {"one byte over", (dir / "f.json").string(), bytes.size() - 1, engine::FileRead::TooLarge, 0},
      {"only whether it opens", (dir / "f.json").string(), 0, engine::FileRead::TooLarge, 0},
      {"missing", (dir / "none.json").string(), 100, engine::FileRead::CannotOpen, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out = "stale";
    EXPECT_EQ(platform::readFileThroughSdl(c.file, c.limit, out), c.result);
    EXPECT_EQ(out.size(), c.size);
    if (c.result == engine::FileRead::Ok) {
      EXPECT_EQ(out, bytes);
    }
  }
  fs::remove_all(dir);
}

TEST(RwFileReader, InstalledItReadsTheScenesTemplatesAndResources) {
  reads = 0;
  engine::setFileReader(&countingReader);
  {
    engine::World world(std::string(ARENA_TEST_DIR) + "/engine/data");
    world.loadSceneNow("Spy");
    EXPECT_TRUE(world.resources().loadTemplate("Pair"));
  }
  engine::setFileReader(nullptr);
  EXPECT_GE(reads, 3);  // the scene list, the scene, the template
  const int before = reads;
  engine::World again(std::string(ARENA_TEST_DIR) + "/engine/data");
  again.loadSceneNow("Spy");
  EXPECT_EQ(reads, before);  // the file system's reader again
}

}  // namespace
