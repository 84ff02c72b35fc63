// Fuzz target: the settings store's file reader. The bytes up to the first NUL become
// settings.json, the rest settings.json.bak; the store opens the folder, then writes once so
// that the damaged-file path runs too. The store never throws.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/services/store.h"
#include "fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Scratch scratch("store");
  scratch.clear();
  const auto* nul = size ? static_cast<const uint8_t*>(std::memchr(data, 0, size)) : nullptr;
  const size_t mainSize = nul ? static_cast<size_t>(nul - data) : size;
  scratch.write("settings.json", data, mainSize);
  if (nul) scratch.write("settings.json.bak", nul + 1, size - mainSize - 1);
  engine::Store store([](const std::string&) {});
  store.open(scratch.dir());
  for (const auto& [key, value] : store.values())
    (void)store.getInt(key), (void)store.getString(key);
  store.setInt("money", 1);
  engine::Store again([](const std::string&) {});
  again.open(scratch.dir());
  if (again.getInt("money") != 1) __builtin_trap();  // an acknowledged write was lost
  return 0;
}
