// Fuzz target: the replay reader. The first byte picks what the rest is:
//   0: a whole replay file as found on disk;
//   1: the records of a frame block, after a good header block (checksums made here, so the
//      frame and end records are what gets exercised, not the checksum);
//   2: the header's fields after its version (the tag and this build's version are written
//      here, since no input could guess the version), followed by nothing.
// The stream reader either refuses it with ReplayError or opens it, and then reads every frame
// it counted, each within its limits, without an error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/replay/replay_bytes.h"
#include "engine/replay/replay_records.h"
#include "engine/replay/replay_stream.h"

namespace {

namespace bytes = engine::replay_bytes;

std::string framed(std::string_view headerRecords, std::string_view frameRecords, bool frames) {
  bytes::Writer file;
  for (char c : bytes::kMagic) file.u8(static_cast<uint8_t>(c));
  file.u32(engine::kReplayFormat);
  uint32_t index = 0;
  for (std::string_view payload : {headerRecords, frameRecords}) {
    if (index == 1 && !frames) break;
    file.u32(static_cast<uint32_t>(payload.size()));
    file.bytes().append(payload);
    file.u32(bytes::blockChecksum(index++, payload));
  }
  return std::move(file.bytes());
}

// Reads it as a playback does, one frame at a time.
void check(engine::ReplayStream& stream) {
  namespace limits = engine::replay_limits;
  if (!(stream.seconds() <= limits::kSeconds)) __builtin_trap();
  const engine::ReplayHeader& h = stream.header();
  if (h.screenWidth < limits::kScreenSideMin || h.screenWidth > limits::kScreenSide ||
      h.screenHeight < limits::kScreenSideMin || h.screenHeight > limits::kScreenSide)
    __builtin_trap();
  engine::ReplayFrame f;
  double seconds = 0;
  for (size_t i = 0; i < stream.frameCount(); ++i) {
    stream.next(f);
    if (!(f.dt >= 0 && f.dt <= limits::kMaxStep)) __builtin_trap();
    if (f.events.size() > limits::kEventsPerFrame) __builtin_trap();
    for (const engine::InputEvent& e : f.events)
      if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) __builtin_trap();
    if (f.screen &&
        (f.screen->first > limits::kScreenSide || f.screen->second > limits::kScreenSide))
      __builtin_trap();
    if (f.safeArea && (f.safeArea->left < 0 || f.safeArea->top < 0 || f.safeArea->right < 0 ||
                       f.safeArea->bottom < 0))
      __builtin_trap();
    seconds += f.dt;
  }
  // The second reading is the first one's: the same frames, the same time.
  if (seconds != stream.seconds()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string file;
  if (data[0] == 1) {
    bytes::Writer header;
    engine::ReplayHeader h;
    h.gameVersion = engine::gameVersion();
    h.scene = "Game";
    engine::replay_records::writeHeader(header, h);
    file = framed(header.bytes(), rest, true);
  } else if (data[0] == 2) {
    bytes::Writer header;
    header.u8(engine::replay_records::kHeader);
    header.text(engine::gameVersion());
    header.bytes().append(rest);
    file = framed(header.bytes(), {}, false);
  } else {
    file.assign(rest);
  }
  std::unique_ptr<engine::ReplayStream> stream;
  try {
    stream = engine::ReplayStream::ofBytes(std::move(file));
  } catch (const engine::ReplayError&) {
    return 0;
  }
  // What opened reads through: an error here escapes and is a finding.
  check(*stream);
  return 0;
}
