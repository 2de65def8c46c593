// Pixel formats of texture surfaces and the layouts of flexible vertex formats.
#include <array>
#include <bit>

#include "platform/d3d/d3d_internal.h"

namespace platform::d3d {
namespace {

// One channel of a format: where it sits, and its values scaled to 0..255 (worked out once
// per block, not per pixel).
struct Channel {
  // For the mask 0x07e0, shift is 5 and max is 63: the channel's lowest bit, and its largest value
  // once shifted down.
  uint32_t mask = 0, shift = 0, max = 0;
  std::array<uint8_t, 256> to8{};  // for channels of up to 8 bits

  explicit Channel(uint32_t m) : mask(m) {
    // An absent channel keeps shift and max at 0. Going on would shift by 32, which is undefined,
    // and later divide by a max of 0.
    if (mask == 0) return;
    shift = static_cast<uint32_t>(std::countr_zero(mask));
    max = mask >> shift;
    // Adding max / 2 rounds to nearest instead of down. In a 5-bit channel, 16 becomes (4080 + 15)
    // / 31 = 132.
    if (max <= 255)
      for (uint32_t v = 0; v <= max; ++v) to8[v] = static_cast<uint8_t>((v * 255u + max / 2) / max);
  }
  uint8_t get(uint32_t pixel) const {
    if (mask == 0) return 0;
    const uint32_t v = (pixel & mask) >> shift;
    // Wider channels have no table and are scaled here, in 64 bits because v * 255 can exceed 32.
    return max <= 255 ? to8[v] : static_cast<uint8_t>((static_cast<uint64_t>(v) * 255u + max / 2) / max);
  }
  // The inverse of get for channels of up to 8 bits: exact on every value get gives.
  uint32_t put(uint8_t c) const {
    if (mask == 0) return 0;
    // Rounds back to the channel's own range: 132 in a 5-bit channel gives (4092 + 127) / 255 =
    // 16, the value it came from.
    return (((static_cast<uint32_t>(c) * max + 127u) / 255u) << shift) & mask;
  }
};

// Both the flag and a mask are needed; a mask without the flag is ignored.
bool HasAlpha(const DDPIXELFORMAT& f) { return (f.dwFlags & DDPF_ALPHAPIXELS) && f.dwRGBAlphaBitMask != 0; }

// Builds the pixel byte by byte, lowest first, so p needs no alignment and no more than bpp bytes
// are read. The bytes 1f f8 give 0xf81f.
uint32_t PixelAt(const uint8_t* p, DWORD bpp) {
  uint32_t pixel = p[0];
  if (bpp > 1) pixel |= static_cast<uint32_t>(p[1]) << 8;
  if (bpp > 2) pixel |= static_cast<uint32_t>(p[2]) << 16;
  if (bpp > 3) pixel |= static_cast<uint32_t>(p[3]) << 24;
  return pixel;
}

}  // namespace

// Returns 0 for a format the converters below can't handle, and each of them tests for that before
// touching pixels.
DWORD BytesPerPixel(const DDPIXELFORMAT& format) {
  if (!(format.dwFlags & DDPF_RGB) || (format.dwFlags & DDPF_FOURCC)) return 0;
  switch (format.dwRGBBitCount) {
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
  }
}

// The result is always width * height * 4 bytes, tightly packed with the top row first. An
// unsupported format or too few bytes gives all zeros, which is transparent black.
std::vector<uint8_t> ToRgba8(const PixelBlock& block) {
  std::vector<uint8_t> out(static_cast<size_t>(block.width) * block.height * 4);
  const DWORD bpp = BytesPerPixel(block.format);
  if (bpp == 0 || block.bytes.size() < static_cast<size_t>(block.pitch) * block.height) return out;
  const DDPIXELFORMAT& f = block.format;
  const bool alpha = HasAlpha(f);
  const Channel r(f.dwRBitMask), g(f.dwGBitMask), b(f.dwBBitMask), a(alpha ? f.dwRGBAlphaBitMask : 0);
  // The key is compared on colour bits alone. With 0x7fff as colour bits, pixel 0xfc1f matches key
  // 0x7c1f although its top bit differs.
  const uint32_t colourBits = f.dwRBitMask | f.dwGBitMask | f.dwBBitMask;
  const uint32_t key = block.colorKey & colourBits;
  for (DWORD y = 0; y < block.height; ++y) {
    const uint8_t* row = block.bytes.data() + static_cast<size_t>(y) * block.pitch;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * block.width * 4;
    for (DWORD x = 0; x < block.width; ++x, dst += 4) {
      const uint32_t pixel = PixelAt(row + static_cast<size_t>(x) * bpp, bpp);
      dst[0] = r.get(pixel);
      dst[1] = g.get(pixel);
      dst[2] = b.get(pixel);
      dst[3] = alpha ? a.get(pixel) : 255;
      // Comes after the alpha is written, so a keyed pixel ends up transparent whatever alpha it
      // had.
      if (block.hasColorKey && (pixel & colourBits) == key) dst[3] = 0;
    }
  }
  return out;
}

// Tells whether ToRgba8 followed by FromRgba8 would give back the same bytes. It looks for
// anything that trip loses: wide channels, keyed alpha, padding and unused bits.
bool RoundTripsThroughRgba8(const PixelBlock& block) {
  const DWORD bpp = BytesPerPixel(block.format);
  if (bpp == 0 || block.bytes.size() < static_cast<size_t>(block.pitch) * block.height) return false;
  const DDPIXELFORMAT& f = block.format;
  const bool alpha = HasAlpha(f);
  if (alpha && block.hasColorKey) return false;  // a keyed texel's alpha is the key's, not its own
  // A channel of more than 8 bits can't pass through one byte without losing values.
  for (uint32_t mask : {f.dwRBitMask, f.dwGBitMask, f.dwBBitMask, alpha ? f.dwRGBAlphaBitMask : 0u})
    if (mask && (mask >> std::countr_zero(mask)) > 255) return false;
  const uint32_t used = f.dwRBitMask | f.dwGBitMask | f.dwBBitMask | (alpha ? f.dwRGBAlphaBitMask : 0u);
  const size_t rowBytes = static_cast<size_t>(block.width) * bpp;
  for (DWORD y = 0; y < block.height; ++y) {
    const uint8_t* row = block.bytes.data() + static_cast<size_t>(y) * block.pitch;
    for (size_t i = rowBytes; i < block.pitch; ++i)
      if (row[i]) return false;  // the padding at a row's end
    // When the channels cover every bit, as 5-6-5 covers 0xffff, there are no stray bits to look
    // for. Four bytes are handled apart because shifting 1u by 32 is undefined.
    if (used == (bpp == 4 ? 0xffffffffu : (1u << (8 * bpp)) - 1u)) continue;
    for (DWORD x = 0; x < block.width; ++x)
      if (PixelAt(row + static_cast<size_t>(x) * bpp, bpp) & ~used) return false;  // bits no channel holds
  }
  return true;
}

void FromRgba8(std::span<const uint8_t> rgba, PixelBlock& block) {
  const DWORD bpp = BytesPerPixel(block.format);
  // Done before the checks, so even a failed call leaves a zeroed block of full size. Row padding
  // stays zero, which is what RoundTripsThroughRgba8 expects.
  block.bytes.assign(static_cast<size_t>(block.pitch) * block.height, 0);
  if (bpp == 0 || rgba.size() < static_cast<size_t>(block.width) * block.height * 4) return;
  const DDPIXELFORMAT& f = block.format;
  const bool alpha = HasAlpha(f);
  const Channel r(f.dwRBitMask), g(f.dwGBitMask), b(f.dwBBitMask), a(alpha ? f.dwRGBAlphaBitMask : 0);
  const uint8_t* src = rgba.data();
  for (DWORD y = 0; y < block.height; ++y) {
    uint8_t* row = block.bytes.data() + static_cast<size_t>(y) * block.pitch;
    for (DWORD x = 0; x < block.width; ++x, src += 4) {
      const uint32_t pixel = r.put(src[0]) | g.put(src[1]) | b.put(src[2]) | (alpha ? a.put(src[3]) : 0u);
      // Writes the lowest byte first, the reverse of PixelAt.
      for (DWORD k = 0; k < bpp; ++k) row[static_cast<size_t>(x) * bpp + k] = static_cast<uint8_t>(pixel >> (8 * k));
    }
  }
}

// Adds up offsets in the fixed order in which vertex fields are stored. Position, normal and one
// pair of texture coordinates give offsets 0, 12 and 24 and a stride of 32. On false the layout
// may be half filled and must not be used.
bool DecodeFvf(DWORD fvf, VertexLayout& layout) {
  layout = VertexLayout{};
  DWORD offset = 0;
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
      layout.position = 0;
      offset = 12;
      break;
    case D3DFVF_XYZRHW:
      layout.position = 0;
      layout.transformed = true;
      offset = 16;
      break;
    default:
      return false;  // no position, or blend weights, which nothing here draws
  }
  if (fvf & D3DFVF_NORMAL) {
    // Vertices already on screen aren't lit, so a normal with them is refused.
    if (layout.transformed) return false;
    layout.normal = static_cast<int>(offset);
    offset += 12;
  }
  // The reserved field isn't recorded but takes up 4 bytes, so what follows must move along:
  // diffuse after a plain position lands at 16, not 12.
  if (fvf & D3DFVF_RESERVED1) offset += 4;
  if (fvf & D3DFVF_DIFFUSE) {
    layout.diffuse = static_cast<int>(offset);
    offset += 4;
  }
  if (fvf & D3DFVF_SPECULAR) {
    layout.specular = static_cast<int>(offset);
    offset += 4;
  }
  const DWORD texCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // The count field can hold up to 15. Stopping at 8 also keeps the shift in the loop at 30 or
  // less.
  if (texCount > 8) return false;
  for (DWORD i = 0; i < texCount; ++i) {
    // Two bits per set above bit 16: 0 two floats, 1 three, 2 four, 3 one.
    static constexpr int kSizes[4] = {2, 3, 4, 1};
    int size = kSizes[(fvf >> (16 + 2 * i)) & 3];
    // Only the first set is recorded; the others are still measured, or the stride would be too
    // short.
    if (i == 0) {
      layout.texcoord = static_cast<int>(offset);
      layout.texcoordSize = size;
    }
    offset += 4 * static_cast<DWORD>(size);
  }
  layout.stride = offset;
  return true;
}

}  // namespace platform::d3d

namespace platform::d3d {
namespace {

constexpr DDPIXELFORMAT rgbFormat(DWORD bits, DWORD r, DWORD g, DWORD b, DWORD a) {
  DDPIXELFORMAT f{};
  f.dwSize = sizeof(DDPIXELFORMAT);
  // The alpha flag follows from the mask, so the two agree when HasAlpha tests them.
  f.dwFlags = DDPF_RGB | (a ? DDPF_ALPHAPIXELS : 0);
  f.dwRGBBitCount = bits;
  f.dwRBitMask = r;
  f.dwGBitMask = g;
  f.dwBBitMask = b;
  f.dwRGBAlphaBitMask = a;
  return f;
}

// The order matters: DisplayFormat picks entries 0 and 5 by position, and EnumTextureFormats
// offers them in this order.
const DDPIXELFORMAT kTextureFormats[] = {
    rgbFormat(16, 0xf800, 0x07e0, 0x001f, 0),
    rgbFormat(16, 0x7c00, 0x03e0, 0x001f, 0),
    rgbFormat(16, 0x7c00, 0x03e0, 0x001f, 0x8000),
    rgbFormat(16, 0x0f00, 0x00f0, 0x000f, 0xf000),
    rgbFormat(32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000),
    rgbFormat(32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0),
};

}  // namespace

// Any depth other than 32 gets the 16-bit 5-6-5 format.
DDPIXELFORMAT DisplayFormat(DWORD bits) {
  return bits == 32 ? kTextureFormats[5] : kTextureFormats[0];
}

DDPIXELFORMAT ZBufferFormat(DWORD depth) {
  DDPIXELFORMAT f{};
  f.dwSize = sizeof(DDPIXELFORMAT);
  f.dwFlags = DDPF_ZBUFFER;
  f.dwZBufferBitDepth = depth;
  // A depth of 24 gives 0x00ffffff. From 32 up the mask is written out, since shifting 1u that far
  // is undefined.
  f.dwZBitMask = depth >= 32 ? 0xffffffffu : ((1u << depth) - 1u);
  return f;
}

// The span points at a static table, so it stays valid until the program ends.
std::span<const DDPIXELFORMAT> TextureFormats() { return kTextureFormats; }

}  // namespace platform::d3d
