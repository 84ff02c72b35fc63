/*
 * Reads a whole file into a string through SDL in pieces of up to 64 KiB, stopping when the limit
 * is passed.
 */
#include "platform/sdl/rw_file_reader.h"

#include <SDL.h>

namespace platform {

engine::FileRead readFileThroughSdl(const std::string& file, size_t maxBytes, std::string& out) {
  out.clear();
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return engine::FileRead::CannotOpen;
  char chunk[64 * 1024];
  engine::FileRead result = engine::FileRead::Ok;
  for (;;) {
    const size_t got = SDL_RWread(rw, chunk, 1, sizeof chunk);
    if (got == 0) break;
    // The text never exceeds maxBytes, so this subtraction cannot wrap.
    if (got > maxBytes - out.size()) {
      out.clear();
      out.shrink_to_fit();
      result = engine::FileRead::TooLarge;
      break;
    }
    out.append(chunk, got);
  }
  SDL_RWclose(rw);
  return result;
}

}  // namespace platform
