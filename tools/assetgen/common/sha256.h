// SHA-256 of a byte string as 64 lower-case hex digits, for manifest.tsv.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace assetgen {

std::string Sha256Hex(std::span<const uint8_t> bytes);

}  // namespace assetgen
