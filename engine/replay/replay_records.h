// The records inside a replay file's blocks, each a tag byte and its fields: the header (the
// first block holds it alone), one record per frame, and the end record (the last one).
#pragma once

#include "replay.h"
#include "replay_bytes.h"

namespace engine::replay_records {

enum Tag : uint8_t { kHeader = 'H', kFrame = 'F', kEnd = 'E' };

void writeHeader(replay_bytes::Writer& w, const ReplayHeader& header);
void writeFrame(replay_bytes::Writer& w, const ReplayFrame& frame);
void writeEnd(replay_bytes::Writer& w, const ReplayEnd& end);

// Each reads the fields after the tag; ReplayError when a field is out of its range. The
// header's first field is the game version, read on its own so that a replay of another version
// is told by its version before any field its version may have laid out otherwise.
std::string readGameVersion(replay_bytes::Reader& r);
ReplayHeader readHeaderAfterVersion(replay_bytes::Reader& r, std::string gameVersion);
ReplayFrame readFrame(replay_bytes::Reader& r);
ReplayEnd readEnd(replay_bytes::Reader& r);

}  // namespace engine::replay_records
