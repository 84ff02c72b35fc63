// The replay file's encoding: little-endian integers, floating-point numbers by their bits,
// texts as a 32-bit length and their bytes. The reader checks every length against what is
// left and against a limit, and throws ReplayError rather than read past the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "replay.h"

namespace engine::replay_bytes {

// The file starts with these bytes and the format's version.
inline constexpr char kMagic[8] = {'A', 'R', 'E', 'N', 'A', 'R', 'P', 'L'};

// CRC-32 (the zlib polynomial) of a block, seeded with its index so a block moved elsewhere in
// the file does not pass.
uint32_t blockChecksum(uint32_t index, std::string_view payload);

class Writer {
 public:
  void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void u64(uint64_t v) {
    for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
  }
  void f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u64(bits);
  }
  void text(std::string_view s) {
    u32(static_cast<uint32_t>(s.size()));
    out_.append(s);
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  uint8_t u8() { return static_cast<uint8_t>(take(1)[0]); }
  uint32_t u32() {
    std::string_view b = take(4);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[i])) << (8 * i);
    return v;
  }
  uint64_t u64() {
    const uint64_t low = u32();
    return low | (static_cast<uint64_t>(u32()) << 32);
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  float f32() {
    const uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  double f64() {
    const uint64_t bits = u64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  std::string text(size_t limit, const char* what) {
    const uint32_t n = u32();
    if (n > limit) throw ReplayError(std::string(what) + " longer than the limit");
    return std::string(take(n));
  }
  // A count of items each at least `itemBytes` long: bounded by the limit and by what is left.
  size_t count(size_t limit, size_t itemBytes, const char* what) {
    const uint32_t n = u32();
    if (n > limit || static_cast<uint64_t>(n) * itemBytes > left())
      throw ReplayError(std::string("too many ") + what);
    return n;
  }
  std::string_view take(size_t n) {
    if (n > left()) throw ReplayError("cut short");
    std::string_view part = in_.substr(at_, n);
    at_ += n;
    return part;
  }
  size_t left() const { return in_.size() - at_; }
  size_t offset() const { return at_; }

 private:
  std::string_view in_;
  size_t at_ = 0;
};

}  // namespace engine::replay_bytes
