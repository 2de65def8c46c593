// Pixel formats of texture surfaces and the layouts of flexible vertex formats.
#include <bit>

#include "platform/d3d/d3d_internal.h"

namespace platform::d3d {
namespace {

// One channel of a packed pixel scaled to 0..255.
uint8_t channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  uint32_t shift = static_cast<uint32_t>(std::countr_zero(mask));
  uint32_t max = mask >> shift;
  uint32_t v = (pixel & mask) >> shift;
  return static_cast<uint8_t>((v * 255u + max / 2) / max);
}

}  // namespace

DWORD BytesPerPixel(const DDPIXELFORMAT& format) {
  if (!(format.dwFlags & DDPF_RGB) || (format.dwFlags & DDPF_FOURCC)) return 0;
  switch (format.dwRGBBitCount) {
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
  }
}

std::vector<uint8_t> ToRgba8(const PixelBlock& block) {
  std::vector<uint8_t> out(static_cast<size_t>(block.width) * block.height * 4);
  const DWORD bpp = BytesPerPixel(block.format);
  if (bpp == 0) return out;
  const DDPIXELFORMAT& f = block.format;
  const bool alpha = (f.dwFlags & DDPF_ALPHAPIXELS) && f.dwRGBAlphaBitMask != 0;
  for (DWORD y = 0; y < block.height; ++y) {
    const uint8_t* row = block.bytes.data() + static_cast<size_t>(y) * block.pitch;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * block.width * 4;
    for (DWORD x = 0; x < block.width; ++x) {
      const uint8_t* p = row + static_cast<size_t>(x) * bpp;
      uint32_t pixel = p[0];
      if (bpp > 1) pixel |= static_cast<uint32_t>(p[1]) << 8;
      if (bpp > 2) pixel |= static_cast<uint32_t>(p[2]) << 16;
      if (bpp > 3) pixel |= static_cast<uint32_t>(p[3]) << 24;
      dst[x * 4 + 0] = channel(pixel, f.dwRBitMask);
      dst[x * 4 + 1] = channel(pixel, f.dwGBitMask);
      dst[x * 4 + 2] = channel(pixel, f.dwBBitMask);
      dst[x * 4 + 3] = alpha ? channel(pixel, f.dwRGBAlphaBitMask) : 255;
      if (block.hasColorKey) {
        uint32_t colourBits = f.dwRBitMask | f.dwGBitMask | f.dwBBitMask;
        if ((pixel & colourBits) == (block.colorKey & colourBits)) dst[x * 4 + 3] = 0;
      }
    }
  }
  return out;
}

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
    if (layout.transformed) return false;
    layout.normal = static_cast<int>(offset);
    offset += 12;
  }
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
  if (texCount > 8) return false;
  for (DWORD i = 0; i < texCount; ++i) {
    // Two bits per set above bit 16: 0 two floats, 1 three, 2 four, 3 one.
    static constexpr int kSizes[4] = {2, 3, 4, 1};
    int size = kSizes[(fvf >> (16 + 2 * i)) & 3];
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
  f.dwFlags = DDPF_RGB | (a ? DDPF_ALPHAPIXELS : 0);
  f.dwRGBBitCount = bits;
  f.dwRBitMask = r;
  f.dwGBitMask = g;
  f.dwBBitMask = b;
  f.dwRGBAlphaBitMask = a;
  return f;
}

const DDPIXELFORMAT kTextureFormats[] = {
    rgbFormat(16, 0xf800, 0x07e0, 0x001f, 0),
    rgbFormat(16, 0x7c00, 0x03e0, 0x001f, 0),
    rgbFormat(16, 0x7c00, 0x03e0, 0x001f, 0x8000),
    rgbFormat(16, 0x0f00, 0x00f0, 0x000f, 0xf000),
    rgbFormat(32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000),
    rgbFormat(32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0),
};

}  // namespace

DDPIXELFORMAT DisplayFormat(DWORD bits) {
  return bits == 32 ? kTextureFormats[5] : kTextureFormats[0];
}

DDPIXELFORMAT ZBufferFormat(DWORD depth) {
  DDPIXELFORMAT f{};
  f.dwSize = sizeof(DDPIXELFORMAT);
  f.dwFlags = DDPF_ZBUFFER;
  f.dwZBufferBitDepth = depth;
  f.dwZBitMask = depth >= 32 ? 0xffffffffu : ((1u << depth) - 1u);
  return f;
}

std::span<const DDPIXELFORMAT> TextureFormats() { return kTextureFormats; }

}  // namespace platform::d3d
