/*
 * Computes a block's CRC-32 with a table built at compile time, running the index and then the
 * payload through one checksum.
 */
#include "engine/replay/replay_bytes.h"

#include <array>

namespace engine::replay_bytes {

namespace {

constexpr std::array<uint32_t, 256> crcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // The low bit leaves first, so the polynomial is bit-reversed too; entry 1 becomes 0x77073096.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = crcTable();

uint32_t crcUpdate(uint32_t crc, std::string_view bytes) {
  for (char ch : bytes) crc = kCrcTable[(crc ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc;
}

}  // namespace

uint32_t blockChecksum(uint32_t index, std::string_view payload) {
  // Shifts fix the byte order whatever the machine: index 258 gives 2, 1, 0, 0.
  const char indexBytes[4] = {static_cast<char>(index), static_cast<char>(index >> 8),
                              static_cast<char>(index >> 16), static_cast<char>(index >> 24)};
  uint32_t crc = crcUpdate(0xFFFFFFFFu, std::string_view(indexBytes, 4));
  return crcUpdate(crc, payload) ^ 0xFFFFFFFFu;
}

}  // namespace engine::replay_bytes
