/*
 * Turns an uncompressed BMP held in memory into opaque 32-bit pixels, top row first, or checks it
 * and reports only its size. Both public functions run the same Parse, whose flag decides whether
 * it stops before decoding. Parse settles the headers, picture size, colour table and pixel extent
 * in that order, as each step bounds the reads of the next. A failure returns no image and, if the
 * caller passed an error string, sets a short reason; success leaves that string untouched.
 */
#include "platform/kit/kit_bmp.h"

namespace platform::kit {
namespace {

// Little-endian read with no bounds check of its own; the 54-byte minimum in Parse covers the
// fixed header offsets.
uint32_t U16(std::span<const uint8_t> b, size_t at) { return uint32_t(b[at] | (b[at + 1] << 8)); }
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

std::optional<Image> Fail(std::string* error, const char* what) {
  if (error) *error = what;
  return std::nullopt;
}

// Checks the whole file image; decodes its pixels only when asked.
std::optional<Image> Parse(std::span<const uint8_t> b, std::string* error, bool decode) {
  constexpr size_t kFileHeader = 14;
  if (b.size() < kFileHeader + 40 || b[0] != 'B' || b[1] != 'M') return Fail(error, "not a BMP file");
  uint32_t dataOffset = U32(b, 10);
  uint32_t infoSize = U32(b, 14);
  if (infoSize < 40 || infoSize > b.size() - kFileHeader) return Fail(error, "bad info header");
  int32_t width = int32_t(U32(b, 18));
  int32_t height = int32_t(U32(b, 22));
  uint32_t planes = U16(b, 26), bits = U16(b, 28), compression = U32(b, 30), used = U32(b, 46);
  if (planes != 1 || compression != 0) return Fail(error, "compressed or multi-plane BMP");
  if (bits != 24 && bits != 8) return Fail(error, "only 24-bit and 8-bit BMPs are read");
  bool topDown = height < 0;
  // Widened before negating, because the lowest 32-bit height has no positive 32-bit counterpart.
  int64_t h64 = topDown ? -int64_t(height) : height;
  if (width <= 0 || h64 <= 0 || uint32_t(width) > kMaxBmpSide || h64 > kMaxBmpSide)
    return Fail(error, "bad picture size");
  uint32_t w = uint32_t(width), h = uint32_t(h64);

  uint32_t palette[256] = {};
  if (bits == 8) {
    uint32_t count = used ? used : 256;
    if (count > 256) return Fail(error, "colour table too large");
    size_t at = kFileHeader + infoSize;
    if (at + size_t(count) * 4 > b.size()) return Fail(error, "truncated colour table");
    for (uint32_t i = 0; i < count; ++i, at += 4)
      palette[i] = 0xFF000000u | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 1]) << 8 | b[at];
    // Indices past a short table read black, as the unset entries are zero.
    for (uint32_t i = count; i < 256; ++i) palette[i] = 0xFF000000u;
  }
  // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits take 15 bytes and give a stride
  // of 16.
  size_t stride = (size_t(w) * bits / 8 + 3) & ~size_t(3);
  // Subtracting from the size, once the offset is known to lie within it, avoids a sum that could
  // wrap.
  if (dataOffset > b.size() || stride * h > b.size() - dataOffset) return Fail(error, "truncated pixels");

  Image img;
  img.width = w;
  img.height = h;
  if (!decode) return img;
  img.pixels.resize(size_t(w) * h);
  for (uint32_t y = 0; y < h; ++y) {
    // Stored rows run bottom-up unless the height is negative.
    const uint8_t* row = b.data() + dataOffset + stride * (topDown ? y : h - 1 - y);
    uint32_t* out = img.pixels.data() + size_t(y) * w;
    for (uint32_t x = 0; x < w; ++x) {
      if (bits == 24) {
        const uint8_t* p = row + 3 * x;
        out[x] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
      } else {
        // An index is one byte, so it cannot pass the 256 entries.
        out[x] = palette[row[x]];
      }
    }
  }
  return img;
}

}  // namespace

std::optional<Image> ReadBmp(std::span<const uint8_t> bytes, std::string* error) { return Parse(bytes, error, true); }

std::optional<Image> CheckBmp(std::span<const uint8_t> bytes, std::string* error) {
  return Parse(bytes, error, false);
}

}  // namespace platform::kit
