// make-replays DIR: writes the replay files the replay reader is measured with (see
// scripts/bench-replay), each with this build's version so that it gets past the version check:
//   minimal-60mb.replay   60 MB of frames with nothing in them, a 60th of a second each
//   steps-3600.replay     the same size, each frame a step of an hour
//   screen-65535.replay   a few kilobytes whose header asks for a 65535x65535 screen
//   screen-16384.replay   the same at the largest screen the window opens
// The records are written directly, past the writer's own checks, as a hostile file would be.
#include <cstdio>
#include <string>

#include "engine/replay/replay.h"
#include "engine/replay/replay_bytes.h"
#include "engine/replay/replay_records.h"

namespace {

namespace bytes = engine::replay_bytes;
namespace records = engine::replay_records;

class File {
 public:
  explicit File(const std::string& path) : path_(path), f_(std::fopen(path.c_str(), "wb")) {
    bytes::Writer start;
    for (char c : bytes::kMagic) start.u8(static_cast<uint8_t>(c));
    start.u32(engine::kReplayFormat);
    put(start.bytes());
  }
  ~File() {
    if (f_) std::fclose(f_);
  }
  bool ok() const { return f_ != nullptr && ok_; }
  void block(const std::string& payload) {
    bytes::Writer b;
    b.u32(static_cast<uint32_t>(payload.size()));
    b.bytes() += payload;
    b.u32(bytes::blockChecksum(index_++, payload));
    put(b.bytes());
  }
  size_t written() const { return written_; }

 private:
  void put(const std::string& s) {
    if (!f_ || std::fwrite(s.data(), 1, s.size(), f_) != s.size()) ok_ = false;
    written_ += s.size();
  }
  std::string path_;
  std::FILE* f_;
  bool ok_ = true;
  uint32_t index_ = 0;
  size_t written_ = 0;
};

engine::ReplayHeader header(int width, int height) {
  engine::ReplayHeader h;
  h.gameVersion = engine::gameVersion();
  h.seed = 1;
  h.scene = "Game";
  h.screenWidth = width;
  h.screenHeight = height;
  return h;
}

// Frames of `dt` in blocks of 30, as the writer makes them, up to `total` bytes.
bool writeFrames(const std::string& path, const engine::ReplayHeader& h, double dt, size_t total) {
  File file(path);
  bytes::Writer head;
  records::writeHeader(head, h);
  file.block(head.bytes());
  engine::ReplayFrame frame;
  frame.dt = dt;
  bytes::Writer one;
  records::writeFrame(one, frame);
  std::string block;
  for (int i = 0; i < 30; ++i) block += one.bytes();
  while (file.written() + block.size() + 8 <= total) file.block(block);
  bytes::Writer end;
  records::writeEnd(end, {0, false});
  file.block(end.bytes());
  return file.ok();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-replays DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  constexpr size_t k60MB = 60'000'000;
  const bool ok = writeFrames(dir + "/minimal-60mb.replay", header(1280, 720), 1.0 / 60, k60MB) &&
                  writeFrames(dir + "/steps-3600.replay", header(1280, 720), 3600, k60MB) &&
                  writeFrames(dir + "/screen-65535.replay", header(65535, 65535), 1.0 / 60, 5000) &&
                  writeFrames(dir + "/screen-16384.replay", header(16384, 16384), 1.0 / 60, 5000);
  if (!ok) std::fprintf(stderr, "make-replays: cannot write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
