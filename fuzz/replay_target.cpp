// Fuzz target: the replay reader. The first byte picks what the rest is:
//   0: a whole replay file as found on disk;
//   1: the records of a frame block, after a good header block (checksums made here, so the
//      frame and end records are what gets exercised, not the checksum);
//   2: the records of the header block, followed by nothing.
// A read either gives a replay whose values are within their limits or throws ReplayError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/replay/replay_bytes.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_records.h"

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

void check(const engine::ReplayReading& r) {
  namespace limits = engine::replay_limits;
  for (const engine::ReplayFrame& f : r.replay.frames) {
    if (!(f.dt >= 0 && f.dt <= limits::kMaxStep)) __builtin_trap();
    if (f.events.size() > limits::kEventsPerFrame) __builtin_trap();
    for (const engine::InputEvent& e : f.events)
      if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string file;
  if (data[0] == 1 || data[0] == 2) {
    bytes::Writer header;
    engine::ReplayHeader h;
    h.gameVersion = engine::gameVersion();
    h.scene = "Game";
    engine::replay_records::writeHeader(header, h);
    file = data[0] == 1 ? framed(header.bytes(), rest, true) : framed(rest, {}, false);
  } else {
    file.assign(rest);
  }
  try {
    check(engine::readReplay(file));
  } catch (const engine::ReplayError&) {
  }
  return 0;
}
