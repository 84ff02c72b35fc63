/*
 * Opens a replay, checks it from start to end, then hands out its frames one at a time. openFile
 * and ofBytes wrap the bytes in a Source; check() walks the blocks through readBlock, keeps the
 * header, the end record, the frame count and the total time, and rewinds to the first frame.
 * next() then goes over the same blocks with the same readBlock. Both passes share offset_ and
 * block_, so the second can start only once check() has put them back.
 */
#include "engine/replay/replay_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/replay/replay_bytes.h"
#include "engine/replay/replay_records.h"

namespace engine {

namespace {

namespace records = replay_records;
using replay_bytes::kMagic;

// Passed through as they are, not as damage of a block.
class ReplayVersionError : public ReplayError {
 public:
  using ReplayError::ReplayError;
};
class ReplayTooLongError : public ReplayError {
 public:
  using ReplayError::ReplayError;
};

// Goes through uint8_t because char may be signed: a byte of 0xFF would otherwise spread ones over
// the higher bytes. The bytes 01 02 00 00 give 1 + 2 * 256 = 513.
uint32_t littleEndian(const char* b) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[i])) << (8 * i);
  return v;
}

}  // namespace

class ReplayStream::Source {
 public:
  virtual ~Source() = default;
  // Up to n bytes at `at`; fewer only at the end.
  virtual size_t read(uint64_t at, char* out, size_t n) = 0;
  uint64_t size = 0;  // as it was when opened
};

namespace {

class MemorySource : public ReplayStream::Source {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) { size = bytes_.size(); }
  size_t read(uint64_t at, char* out, size_t n) override {
    if (at >= bytes_.size()) return 0;
    n = std::min<uint64_t>(n, bytes_.size() - at);
    std::memcpy(out, bytes_.data() + at, n);
    return n;
  }

 private:
  std::string bytes_;
};

class FileSource : public ReplayStream::Source {
 public:
  explicit FileSource(const std::string& path) {
    // Not blocking: a FIFO would otherwise wait in open() for a writer.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) throw ReplayError(std::string("cannot open it: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
      throw ReplayError(std::string("cannot read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw ReplayError("not a regular file");
    size = static_cast<uint64_t>(st.st_size);
  }
  ~FileSource() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  // pread may return less than asked or be interrupted by a signal, so it runs until n bytes are
  // in or the file ends. It takes the position as an argument, so no read depends on the one
  // before.
  size_t read(uint64_t at, char* out, size_t n) override {
    size_t got = 0;
    while (got < n) {
      const ssize_t r = ::pread(fd_, out + got, n - got, static_cast<off_t>(at + got));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) throw ReplayError(std::string("cannot read: ") + std::strerror(errno));
      if (r == 0) break;
      got += static_cast<size_t>(r);
    }
    return got;
  }

 private:
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<ReplayStream> ReplayStream::openFile(const std::string& path) {
  // The private constructor rules out make_unique. If check() throws, s frees the stream and its
  // source, so a caller never holds an unchecked one.
  std::unique_ptr<ReplayStream> s(new ReplayStream(std::make_unique<FileSource>(path)));
  s->check();
  return s;
}

std::unique_ptr<ReplayStream> ReplayStream::ofBytes(std::string bytes) {
  std::unique_ptr<ReplayStream> s(
      new ReplayStream(std::make_unique<MemorySource>(std::move(bytes))));
  s->check();
  return s;
}

ReplayStream::ReplayStream(std::unique_ptr<Source> source) : source_(std::move(source)) {}
ReplayStream::~ReplayStream() = default;

void ReplayStream::readAt(uint64_t at, char* out, size_t n) {
  if (source_->read(at, out, n) != n) throw ReplayError("cut short");
}

// A block is a length word, that many bytes and a checksum word. With length 100 at offset 12, the
// data starts at 16, the checksum at 116 and the next block at 120. offset_ moves only when the
// block is whole and its checksum matches.
bool ReplayStream::readBlock(uint32_t index) {
  const uint64_t size = source_->size;
  if (offset_ > size || size - offset_ < 4) return false;
  char word[4];
  readAt(offset_, word, 4);
  const uint32_t length = littleEndian(word);
  // Checked before the resize, so a damaged length cannot ask for up to 4 GB of memory.
  if (length > replay_limits::kBlockBytes) throw ReplayError("damaged: a block too large");
  if (size - offset_ - 4 < static_cast<uint64_t>(length) + 4) return false;
  block_.resize(length);
  readAt(offset_ + 4, block_.data(), length);
  readAt(offset_ + 4 + length, word, 4);
  // The index goes into the checksum, so both passes have to number the blocks alike, with 0 for
  // the header's.
  if (littleEndian(word) != replay_bytes::blockChecksum(index, block_))
    throw ReplayError("damaged: block " + std::to_string(index) + " fails its checksum");
  offset_ += 8 + static_cast<uint64_t>(length);
  return true;
}

void ReplayStream::check() {
  const uint64_t size = source_->size;
  if (size > replay_limits::kFileBytes) throw ReplayError("larger than any replay");
  char start[sizeof kMagic + 4];
  const size_t got = source_->read(0, start, sizeof start);
  if (got < sizeof kMagic || std::memcmp(start, kMagic, sizeof kMagic) != 0)
    throw ReplayError("not a replay file");
  if (got < sizeof start) throw ReplayError("cut short before its header");
  const uint32_t format = littleEndian(start + sizeof kMagic);
  if (format != kReplayFormat)
    throw ReplayError("a replay of file format " + std::to_string(format) +
                      "; this game reads format " + std::to_string(kReplayFormat));
  offset_ = sizeof start;
  bool haveHeader = false;
  ReplayFrame frame;
  for (uint32_t index = 0; offset_ < size; ++index) {
    if (end_) throw ReplayError("bytes after its end record");
    if (!readBlock(index)) {
      cutShort_ = true;
      break;
    }
    replay_bytes::Reader block(block_);
    // readBlock stays outside the try, as its messages already say what is damaged; what the
    // record readers throw gets the block's number added below. The two special errors are caught
    // first because the ReplayError handler would match them as well.
    try {
      if (index == 0) {
        if (block.u8() != records::kHeader) throw ReplayError("no header");
        std::string recorded = records::readGameVersion(block);
        if (recorded != gameVersion())
          throw ReplayVersionError("recorded by version " + recorded +
                                   " of the game; this is version " + gameVersion() +
                                   ", which cannot play it back");
        header_ = records::readHeaderAfterVersion(block, std::move(recorded));
        if (block.left() != 0) throw ReplayError("more than the header in its first block");
        haveHeader = true;
        framesStart_ = offset_;
      }
      while (index > 0 && block.left() > 0) {
        const uint8_t tag = block.u8();
        if (end_) throw ReplayError("a record after the end record");
        if (tag == records::kFrame) {
          frame = records::readFrame(block);
          ++frameCount_;
          seconds_ += frame.dt;
          if (seconds_ > replay_limits::kSeconds)
            throw ReplayTooLongError(
                "its frames add up to more than " +
                std::to_string(static_cast<long long>(replay_limits::kSeconds / 3600)) +
                " hours, longer than a run of the game can have recorded");
        } else if (tag == records::kEnd) {
          end_ = records::readEnd(block);
        } else {
          throw ReplayError("a record of no known kind");
        }
      }
    } catch (const ReplayVersionError&) {
      throw;
    } catch (const ReplayTooLongError&) {
      throw;
    } catch (const ReplayError& e) {
      throw ReplayError("damaged: block " + std::to_string(index) + ": " + e.what());
    }
  }
  if (!haveHeader) throw ReplayError("cut short before its header");
  if (!end_) cutShort_ = true;
  // Ready to read the frames again.
  offset_ = framesStart_;
  // Block 0 held the header, so the frames start at block 1. With block_ empty and inBlock_ at 0,
  // the first next() loads it.
  nextIndex_ = 1;
  block_.clear();
  block_.shrink_to_fit();
  inBlock_ = 0;
}

void ReplayStream::next(ReplayFrame& frame) {
  if (played_ >= frameCount_) throw ReplayError("no frame left to play");
  try {
    // A loop, since a block of length 0 passes the checks and holds no frame.
    while (inBlock_ >= block_.size()) {
      if (!readBlock(nextIndex_)) throw ReplayError("cut short");
      ++nextIndex_;
      inBlock_ = 0;
    }
    replay_bytes::Reader r(std::string_view(block_).substr(inBlock_));
    if (r.u8() != records::kFrame) throw ReplayError("a frame missing");
    frame = records::readFrame(r);
    // r began at inBlock_, so its offset is relative to that: 40 before and a frame of 25 bytes
    // with its tag give 65. The frame counts as played only once it has been read in full.
    inBlock_ += r.offset();
    ++played_;
  } catch (const ReplayError& e) {
    throw ReplayError(std::string("the file changed since it was opened (") + e.what() + ")");
  }
}

}  // namespace engine
