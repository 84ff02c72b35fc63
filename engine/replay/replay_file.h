// Replay files. Layout: 8 magic bytes, the format version (32 bits), then blocks, each a 32-bit
// length, that many bytes of records and a CRC-32 of them (seeded with the block's index). The
// first block holds the header; the others hold frames and, last of all, the end record.
//
// The writer streams: frames collect into a block that goes to disk (and is flushed) every
// kFramesPerBlock frames, so a run that stops without finishing its file loses at most the
// last block's frames. The reader (replay_stream.h) refuses a file of another format or game
// version, a damaged block, a value out of its range, or frames longer in all than any run,
// with a message; a file cut short plays up to its last whole block.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "replay.h"
#include "replay_bytes.h"

namespace engine {

class ReplayWriter {
 public:
  static constexpr int kFramesPerBlock = 30;

  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  // Creates (or replaces) the file and writes the header. False when it cannot be written, or
  // holds what the reader would refuse (the file is not made then).
  bool open(const std::string& path, const ReplayHeader& header);
  // A frame the reader would refuse ends the file before it, as when writing fails.
  void frame(const ReplayFrame& frame);
  // Writes what is left and the end record, and closes the file.
  void finish(const ReplayEnd& end);
  bool isOpen() const { return file_ != nullptr; }
  // Why the file could not be written, once writing failed (writing then stops).
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  void writeBlock();
  void fail(const std::string& why);

  std::FILE* file_ = nullptr;
  std::string path_, error_;
  replay_bytes::Writer block_;
  uint32_t blockIndex_ = 0;
  size_t written_ = 0;
  int framesInBlock_ = 0;
  size_t frames_ = 0;   // frames written
  double seconds_ = 0;  // their steps added up
};

struct ReplayReading {
  Replay replay;
  bool cutShort = false;  // the file ends inside a block, or without the end record
};

// Reads a whole replay into memory (a playback reads it as a stream: replay_stream.h); throws
// ReplayError with a message for the person who gave the file.
ReplayReading readReplay(std::string_view bytes);
ReplayReading readReplayFile(const std::string& path);

}  // namespace engine
