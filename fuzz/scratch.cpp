/*
 * Makes a uniquely named folder under the system's temporary directory, writes files into it and
 * removes it when the object goes.
 */
#include "fuzz/scratch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fuzz {

Scratch::Scratch(const std::string& what) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("arena-fuzz-" + what + "-XXXXXX")).string();
  // mkdtemp overwrites the X's in place, so `pattern` holds the real name only after this call.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  dir_ = pattern;
}

Scratch::~Scratch() {
  // With an error code passed, a failed removal is not thrown out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string Scratch::write(const std::string& name, const uint8_t* data, size_t size) const {
  const std::string path = dir_ + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

void Scratch::clear() const {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
    std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzz
