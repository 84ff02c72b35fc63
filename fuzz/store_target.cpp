// Fuzz target: the settings store's file reader and writer. The bytes up to the first NUL become
// settings.json, the rest settings.json.bak; the store opens the folder, then writes everything
// it read back in nested batches with a few changes of its own, so that the damaged-file path
// and the batch's one write run too. The store never throws, and a fresh store must read back
// exactly what the writer had, with nothing to complain of.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/store.h"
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
  const engine::SettingsMap loaded = store.values();
  {
    engine::Store::Batch outer(store);
    for (const auto& [key, value] : loaded) {
      (void)store.getInt(key), (void)store.getString(key);
      if (const auto* i = std::get_if<int32_t>(&value)) {
        store.setInt(key, *i);
      } else {
        store.setString(key, std::get<std::string>(value));
      }
    }
    store.setInt("money", 1);
    {
      engine::Store::Batch inner(store);
      // Raw bytes as a key and a text: the store makes them valid UTF-8 on the way in.
      const std::string bytes(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64));
      store.setString("raw " + bytes, bytes);
    }
  }
  bool complained = false;
  engine::Store again([&complained](const std::string&) { complained = true; });
  again.open(scratch.dir());
  if (again.getInt("money") != 1) __builtin_trap();        // an acknowledged write was lost
  if (again.values() != store.values()) __builtin_trap();  // the file is not what was written
  if (complained) __builtin_trap();                        // the writer made a file it refuses
  return 0;
}
