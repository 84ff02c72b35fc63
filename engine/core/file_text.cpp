/*
 * Reads go through one swappable function pointer, atomic because worlds may load on several
 * threads while it is consulted.
 */
#include "engine/core/file_text.h"

#include <atomic>
#include <fstream>

namespace engine {

namespace {

std::atomic<FileReader> activeReader{&readFileFromDisk};

}  // namespace

void setFileReader(FileReader reader) { activeReader = reader ? reader : &readFileFromDisk; }

FileRead readFileText(const std::string& file, size_t maxBytes, std::string& out) {
  return activeReader.load()(file, maxBytes, out);
}

FileRead readFileFromDisk(const std::string& file, size_t maxBytes, std::string& out) {
  out.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return FileRead::CannotOpen;
  char chunk[64 * 1024];
  while (in) {
    in.read(chunk, sizeof chunk);
    const auto got = static_cast<size_t>(in.gcount());
    // `out` never exceeds `maxBytes`, so the subtraction cannot wrap; with a limit of 100000, a
    // first chunk of 65536 leaves room for 34464.
    if (got > maxBytes - out.size()) {
      out.clear();
      // clear() alone would keep the buffer's capacity.
      out.shrink_to_fit();
      return FileRead::TooLarge;
    }
    out.append(chunk, got);
  }
  return FileRead::Ok;
}

std::string sizeLimitText(size_t maxBytes) {
  if (maxBytes % (size_t{1} << 20) == 0) return std::to_string(maxBytes >> 20) + " MiB";
  return std::to_string(maxBytes) + " bytes";
}

}  // namespace engine
