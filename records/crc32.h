// CRC-32 (the polynomial of zip and PNG), for the checksums of a rewrite's trailer.
// Internal to records/.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace records {

inline constexpr std::array<uint32_t, 256> CRC32_TABLE = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

// crc is the checksum of the bytes before these (0 to start).
inline uint32_t Crc32(uint32_t crc, std::span<const std::byte> bytes) {
  crc = ~crc;
  for (const std::byte b : bytes) crc = CRC32_TABLE[(crc ^ static_cast<uint32_t>(b)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace records
