/*
 * Lets tests add resources, list or drop named textures, and build small bitmaps. An added
 * resource is first stored in a list here and then registered by the address of its entry, so the
 * list only grows; ResetResources blanks its entries and then restores the table.
 */
#include "platform/testing/seam_kit.h"

#include <deque>
#include <memory>

#include "platform/res/resources.h"

namespace seam::kit {
namespace {

// Each added resource is a one-entry table whose bytes and name live here; a table, once
// registered, cannot be taken back, so Reset empties the entries instead.
struct Added {
  std::string                 name;
  std::vector<uint8_t>        bytes;
  platform::res::Entry        entry;
};
// A deque keeps its elements at their addresses when it grows at the end, which the entries
// already registered by address need.
std::deque<Added>& AddedList() {
  static std::deque<Added> list;
  return list;
}

}  // namespace

void AddModelResource(int id, std::vector<uint8_t> bytes) {
  Added& a = AddedList().emplace_back();
  a.bytes = std::move(bytes);
  a.entry = {"XFILE", id, {}, a.bytes};
  platform::res::RegisterResources({&a.entry, 1});
}

void AddBitmapResource(const std::string& name, std::vector<uint8_t> bytes) {
  Added& a = AddedList().emplace_back();
  a.name = name;
  a.bytes = std::move(bytes);
  a.entry = {"BITMAP", -1, a.name, a.bytes};
  platform::res::RegisterResources({&a.entry, 1});
}

void ResetResources() {
  for (Added& a : AddedList()) a.entry = {"", -2, {}, {}};
  platform::res::RestoreAll();
}

std::vector<platform::kit::TextureInfo> Textures() { return platform::kit::TextureList(); }
void ResetTextures() { platform::kit::RemoveAllTextures(); }

std::vector<uint8_t> SolidBmp(uint32_t w, uint32_t h, uint32_t rgb) {
  // BMP rows are padded to a multiple of 4 bytes: width 2 gives 6, rounded up to 8, while width 4
  // stays at 12.
  uint32_t stride = (w * 3 + 3) & ~3u;
  uint32_t size = 54 + stride * h;
  std::vector<uint8_t> b(size, 0);
  auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i)); };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  b[26] = 1;
  b[28] = 24;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      size_t at = 54 + size_t(y) * stride + 3 * x;
      // Pixels are stored blue first, so 0xFF8000 becomes the bytes 00, 80, FF.
      b[at] = uint8_t(rgb);
      b[at + 1] = uint8_t(rgb >> 8);
      b[at + 2] = uint8_t(rgb >> 16);
    }
  return b;
}

}  // namespace seam::kit
