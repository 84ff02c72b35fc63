#include "engine/replay/replay_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/replay/replay_records.h"

namespace engine {

namespace {

using replay_bytes::kMagic;

class ReplayVersionError : public ReplayError {
 public:
  using ReplayError::ReplayError;
};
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

ReplayReading readReplay(std::string_view bytes) {
  if (bytes.size() > replay_limits::kFileBytes) throw ReplayError("larger than any replay");
  replay_bytes::Reader file(bytes);
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    throw ReplayError("not a replay file");
  file.take(sizeof kMagic);
  if (file.left() < 4) throw ReplayError("cut short before its header");
  const uint32_t format = file.u32();
  if (format != kReplayFormat)
    throw ReplayError("a replay of file format " + std::to_string(format) +
                      "; this game reads format " + std::to_string(kReplayFormat));
  ReplayReading reading;
  bool haveHeader = false;
  for (uint32_t index = 0; file.left() > 0; ++index) {
    if (reading.replay.end) throw ReplayError("bytes after its end record");
    if (file.left() < 4) {
      reading.cutShort = true;
      break;
    }
    const uint32_t length = file.u32();
    if (length > replay_limits::kBlockBytes) throw ReplayError("damaged: a block too large");
    if (file.left() < static_cast<uint64_t>(length) + 4) {
      reading.cutShort = true;
      break;
    }
    const std::string_view payload = file.take(length);
    if (file.u32() != replay_bytes::blockChecksum(index, payload))
      throw ReplayError("damaged: block " + std::to_string(index) + " fails its checksum");
    replay_bytes::Reader block(payload);
    try {
      if (index == 0) {
        if (block.u8() != records::kHeader) throw ReplayError("no header");
        std::string recorded = records::readGameVersion(block);
        if (recorded != gameVersion())
          throw ReplayVersionError("recorded by version " + recorded +
                                   " of the game; this is version " + gameVersion() +
                                   ", which cannot play it back");
        reading.replay.header = records::readHeaderAfterVersion(block, std::move(recorded));
        if (block.left() != 0) throw ReplayError("more than the header in its first block");
        haveHeader = true;
      }
      while (index > 0 && block.left() > 0) {
        const uint8_t tag = block.u8();
        if (reading.replay.end) throw ReplayError("a record after the end record");
        if (tag == records::kFrame)
          reading.replay.frames.push_back(records::readFrame(block));
        else if (tag == records::kEnd)
          reading.replay.end = records::readEnd(block);
        else
          throw ReplayError("a record of no known kind");
      }
    } catch (const ReplayVersionError&) {
      throw;
    } catch (const ReplayError& e) {
      throw ReplayError("damaged: block " + std::to_string(index) + ": " + e.what());
    }
  }
  if (!haveHeader) throw ReplayError("cut short before its header");
  if (!reading.replay.end) reading.cutShort = true;
  return reading;
}

ReplayReading readReplayFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReplayError("cannot open it");
  std::string bytes;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (bytes.size() > replay_limits::kFileBytes) throw ReplayError("larger than any replay");
  }
  return readReplay(bytes);
}

}  // namespace engine
