#include "engine/replay/replay_file.h"

#include <cerrno>
#include <cstring>

#include "engine/replay/replay_records.h"
#include "engine/replay/replay_stream.h"

namespace engine {

namespace {

using replay_bytes::kMagic;

namespace records = replay_records;

std::string fileStart() {
  replay_bytes::Writer w;
  for (char c : kMagic) w.u8(static_cast<uint8_t>(c));
  w.u32(kReplayFormat);
  return std::move(w.bytes());
}

// Why the reader would refuse a record (the tag and its fields); empty when it reads.
std::string refusal(std::string_view record, uint8_t tag) {
  replay_bytes::Reader r(record);
  try {
    r.u8();
    if (tag == records::kHeader)
      records::readHeaderAfterVersion(r, records::readGameVersion(r));
    else
      records::readFrame(r);
  } catch (const ReplayError& e) {
    return e.what();
  }
  return record.size() > replay_limits::kBlockBytes ? "larger than a block" : "";
}

}  // namespace

ReplayWriter::~ReplayWriter() {
  if (file_) std::fclose(file_);
}

void ReplayWriter::fail(const std::string& why) {
  if (error_.empty()) error_ = path_ + ": " + why;
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool ReplayWriter::open(const std::string& path, const ReplayHeader& header) {
  path_ = path;
  records::writeHeader(block_, header);
  // What the reader would refuse is not written: the run goes unrecorded, and says why.
  if (const std::string why = refusal(block_.bytes(), records::kHeader); !why.empty()) {
    error_ = path + ": the header cannot be recorded (" + why + ")";
    block_.bytes().clear();
    return false;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error_ = path + ": " + std::strerror(errno);
    return false;
  }
  const std::string start = fileStart();
  written_ = start.size();
  if (std::fwrite(start.data(), 1, start.size(), file_) != start.size()) fail("cannot write");
  writeBlock();
  return isOpen();
}

void ReplayWriter::writeBlock() {
  if (!file_) return;
  std::string& payload = block_.bytes();
  replay_bytes::Writer frame;
  frame.u32(static_cast<uint32_t>(payload.size()));
  frame.bytes() += payload;
  frame.u32(replay_bytes::blockChecksum(blockIndex_++, payload));
  payload.clear();
  framesInBlock_ = 0;
  const std::string& bytes = frame.bytes();
  // Past the reader's limit the file would be refused whole; ending it here keeps what came
  // before playable (as a replay cut short).
  if (written_ + bytes.size() > replay_limits::kFileBytes) {
    fail("the run outgrew the largest replay; its end is not recorded");
    return;
  }
  written_ += bytes.size();
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0)
    fail(std::string("cannot write: ") + std::strerror(errno));
}

void ReplayWriter::frame(const ReplayFrame& frame) {
  if (!file_) return;
  replay_bytes::Writer record;
  records::writeFrame(record, frame);
  if (const std::string why = refusal(record.bytes(), records::kFrame); !why.empty()) {
    // The frames before it stay playable, as in a replay cut short.
    if (framesInBlock_ > 0) writeBlock();
    fail("frame " + std::to_string(frames_) + " cannot be recorded (" + why +
         "); the replay ends before it");
    return;
  }
  if (seconds_ + frame.dt > replay_limits::kSeconds) {
    if (framesInBlock_ > 0) writeBlock();
    fail("the run outlasted the longest replay; its end is not recorded");
    return;
  }
  seconds_ += frame.dt;
  // A full block goes out when the next frame comes, so the last block always holds a frame:
  // a file that lost its last block then never plays like the whole one.
  if (framesInBlock_ >= kFramesPerBlock || block_.bytes().size() >= (64u << 10) ||
      block_.bytes().size() + record.bytes().size() > replay_limits::kBlockBytes)
    writeBlock();
  block_.bytes() += record.bytes();
  ++framesInBlock_;
  ++frames_;
}

void ReplayWriter::finish(const ReplayEnd& end) {
  if (!file_) return;
  records::writeEnd(block_, end);
  writeBlock();
  if (file_ && std::fclose(file_) != 0) error_ = path_ + ": " + std::strerror(errno);
  file_ = nullptr;
}

namespace {

ReplayReading readWhole(ReplayStream& stream) {
  ReplayReading reading;
  reading.replay.header = stream.header();
  reading.replay.end = stream.end();
  reading.cutShort = stream.cutShort();
  reading.replay.frames.resize(stream.frameCount());
  for (ReplayFrame& f : reading.replay.frames) stream.next(f);
  return reading;
}

}  // namespace

ReplayReading readReplay(std::string_view bytes) {
  return readWhole(*ReplayStream::ofBytes(std::string(bytes)));
}

ReplayReading readReplayFile(const std::string& path) {
  return readWhole(*ReplayStream::openFile(path));
}

}  // namespace engine
