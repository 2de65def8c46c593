// Reads BMP file images (24-bit, and 8-bit with a colour table; uncompressed) for the
// named-texture manager. Untrusted bytes: every size is checked against the buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::kit {

inline constexpr uint32_t kMaxBmpSide = 8192;

struct Image {
  uint32_t              width = 0;
  uint32_t              height = 0;
  std::vector<uint32_t> pixels;  // 0xFFRRGGBB, top row first (texture v 0 is the top)
};

std::optional<Image> ReadBmp(std::span<const uint8_t> bytes, std::string* error = nullptr);
// The same checks as ReadBmp, giving the size only (pixels empty).
std::optional<Image> CheckBmp(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace platform::kit
