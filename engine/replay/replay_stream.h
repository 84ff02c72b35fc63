// A replay file read as a stream: in memory it holds the header, one block (at most
// replay_limits::kBlockBytes) and the frame being read, whatever the size of the file.
//
// Opening reads the file through once and checks it as a playback would read it: the format and
// the game version, every block's checksum, every record, and the time its frames add up to. A
// replay to refuse is so refused before any of it plays. next() then reads the frames again,
// block by block. Only a regular file is read (it is read twice), and only as far as it reached
// when it was opened: a file that is still being recorded plays up to there.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "replay.h"

namespace engine {

class ReplayStream : public ReplayFrameSource {
 public:
  // Each throws ReplayError with a message for the person who gave the file.
  static std::unique_ptr<ReplayStream> openFile(const std::string& path);
  static std::unique_ptr<ReplayStream> ofBytes(std::string bytes);
  ~ReplayStream() override;
  ReplayStream(const ReplayStream&) = delete;
  ReplayStream& operator=(const ReplayStream&) = delete;

  const ReplayHeader& header() const { return header_; }
  // Missing when the run stopped before finishing the file.
  const std::optional<ReplayEnd>& end() const { return end_; }
  // The file ends inside a block, or without the end record.
  bool cutShort() const { return cutShort_; }
  size_t frameCount() const override { return frameCount_; }
  // The frames' steps added up.
  double seconds() const { return seconds_; }
  // ReplayError when the file no longer holds what it held when it was opened.
  void next(ReplayFrame& frame) override;

  class Source;  // the bytes: a file, or a copy in memory

 private:
  explicit ReplayStream(std::unique_ptr<Source> source);
  void check();
  // Reads block `index` at offset_ into block_; false when the file ends inside it.
  bool readBlock(uint32_t index);
  void readAt(uint64_t at, char* out, size_t n);

  std::unique_ptr<Source> source_;
  ReplayHeader header_;
  std::optional<ReplayEnd> end_;
  bool cutShort_ = false;
  size_t frameCount_ = 0;
  double seconds_ = 0;
  uint64_t framesStart_ = 0;  // where the block after the header starts

  std::string block_;    // the block in hand
  size_t inBlock_ = 0;   // where the next record starts in it
  uint64_t offset_ = 0;  // where the next block starts in the file
  uint32_t nextIndex_ = 0;
  size_t played_ = 0;
};

}  // namespace engine
