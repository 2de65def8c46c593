// Texture upload through the layer's DirectDraw surfaces (null renderer): the pixel format
// asked for, the pixels landing top row first, and the surfaces' lifecycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/d3d/d3d_test_support.h"

#include "platform/d3d/d3d.h"
#include "platform/kit/kit_texture.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_kit.h"

namespace {

class KitUpload : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ASSERT_EQ(display_.Open(), D3D_OK);
    dd_ = display_.dd;
    device_ = display_.device;
  }
  void TearDown() override {
    seam::kit::ResetTextures();
    seam::kit::ResetResources();
  }

  d3dtest::Display display_;  // released after TearDown, in the tutor's order
  IDirectDraw7*     dd_ = nullptr;
  IDirect3DDevice7* device_ = nullptr;
};

TEST_F(KitUpload, SixteenBitRequestGivesA565SurfaceWithTheTopRowFirst) {
  auto bmp = seam::kit::SolidBmp(8, 4, 0x0000FF);
  // Paint the top stored row (the last one in the file) red.
  for (int x = 0; x < 8; ++x) bmp[54 + 3 * 24 + 3 * x + 2] = 0xFF, bmp[54 + 3 * 24 + 3 * x] = 0;
  seam::kit::AddBitmapResource("top.bmp", bmp);
  seam::kit::AddBitmapResource("deep.bmp", seam::kit::SolidBmp(8, 8, 0x00FF00));
  ASSERT_EQ(LoadNamedTexture("top.bmp", 0, TEXTURE_16BIT), S_OK);
  ASSERT_EQ(LoadNamedTexture("deep.bmp", 0, 0), S_OK);
  ASSERT_EQ(UploadAllTextures(device_), S_OK);

  IDirectDrawSurface7* s = GetNamedTextureSurface("TOP.BMP");
  ASSERT_NE(s, nullptr);
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
  EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, 16u);
  EXPECT_EQ(d.ddpfPixelFormat.dwGBitMask, 0x07E0u);
  auto* bytes = static_cast<uint8_t*>(d.lpSurface);
  ASSERT_NE(bytes, nullptr);
  auto at = [&](int x, int y) { return uint16_t(bytes[d.lPitch * y + 2 * x] | bytes[d.lPitch * y + 2 * x + 1] << 8); };
  EXPECT_EQ(at(0, 0), 0xF800);  // red on top
  EXPECT_EQ(at(7, 3), 0x001F);  // blue below
  s->Unlock(nullptr);

  auto list = seam::kit::Textures();
  EXPECT_EQ(list[0].surfaceBits, 16u);
  EXPECT_EQ(list[1].surfaceBits, 32u);  // no 16-bit request: the device's 32-bit format

  // A second pass keeps the surfaces in place; only missing ones are made.
  ASSERT_EQ(UploadAllTextures(device_), S_OK);
  EXPECT_EQ(GetNamedTextureSurface("top.bmp"), s);

  EXPECT_EQ(ReleaseAllTextureSurfaces(), S_OK);
  EXPECT_EQ(GetNamedTextureSurface("top.bmp"), nullptr);
  EXPECT_EQ(seam::kit::Textures().size(), 2u);  // registrations stay for a later upload
  EXPECT_EQ(UploadNamedTexture("top.bmp", device_), S_OK);
  EXPECT_NE(GetNamedTextureSurface("top.bmp"), nullptr);
}

// The 16-bit texels of a named texture's surface, row by row.
std::vector<uint16_t> Texels16(const char* name) {
  IDirectDrawSurface7* s = GetNamedTextureSurface(name);
  if (!s) return {};
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  if (s->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) return {};
  std::vector<uint16_t> out;
  for (DWORD y = 0; y < d.dwHeight; ++y)
    for (DWORD x = 0; x < d.dwWidth; ++x) {
      const auto* p = static_cast<const uint8_t*>(d.lpSurface) + y * d.lPitch + 2 * x;
      out.push_back(uint16_t(p[0] | p[1] << 8));
    }
  s->Unlock(nullptr);
  return out;
}

// A compiled-in bitmap is only checked when registered and decoded for each upload, so no
// image of it is kept beside its surface; made again after a release, the surface holds
// the same texels. A file's image is kept, as the file may change or go.
TEST_F(KitUpload, AResourcesImageIsDecodedForEachUploadAndNotKept) {
  auto bmp = seam::kit::SolidBmp(8, 4, 0x0000FF);
  for (int x = 0; x < 8; ++x) bmp[54 + 3 * 24 + 3 * x + 2] = 0xFF, bmp[54 + 3 * 24 + 3 * x] = 0;  // top row red
  bmp[54 + 3] = 0x80;  // the bottom row's second texel a darker blue
  seam::kit::AddBitmapResource("kept.bmp", bmp);
  ASSERT_EQ(LoadNamedTexture("kept.bmp", 0, TEXTURE_16BIT), S_OK);
  auto dir = std::filesystem::temp_directory_path() / "kit_upload_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "file.bmp").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), long(bmp.size()));
  ASSERT_EQ(LoadNamedTexture(path.c_str(), 0, TEXTURE_16BIT), S_OK);
  std::filesystem::remove_all(dir);

  auto list = seam::kit::Textures();
  EXPECT_FALSE(list[0].imageHeld) << "a resource is only checked";
  EXPECT_TRUE(list[1].imageHeld) << "a file's image is kept";
  EXPECT_EQ(list[0].width, 8u);
  EXPECT_EQ(list[0].height, 4u);
  ASSERT_EQ(UploadAllTextures(device_), S_OK);
  EXPECT_FALSE(seam::kit::Textures()[0].imageHeld) << "nor kept after its upload";
  const std::vector<uint16_t> first = Texels16("kept.bmp");
  ASSERT_EQ(first.size(), 32u);
  EXPECT_EQ(first[0], 0xF800);
  EXPECT_EQ(first[8], 0x001F);
  EXPECT_EQ(first[25], 0x0010);
  EXPECT_EQ(Texels16(path.c_str()), first) << "the file gone, its kept image made the same surface";

  ASSERT_EQ(ReleaseAllTextureSurfaces(), S_OK);
  ASSERT_EQ(UploadAllTextures(device_), S_OK);
  EXPECT_EQ(Texels16("kept.bmp"), first);
  EXPECT_EQ(Texels16(path.c_str()), first);
  ASSERT_EQ(UploadNamedTexture("kept.bmp", device_), S_OK);
  EXPECT_EQ(Texels16("kept.bmp"), first);
}

TEST_F(KitUpload, FailuresGiveTheirResults) {
  EXPECT_EQ(UploadNamedTexture("unknown.bmp", device_), DDERR_NOTFOUND);
  seam::kit::AddBitmapResource("a.bmp", seam::kit::SolidBmp(8, 8, 0));
  ASSERT_EQ(LoadNamedTexture("a.bmp", 0, TEXTURE_16BIT), S_OK);
  seam::FailCall("IDirectDraw7::CreateSurface", E_OUTOFMEMORY);
  EXPECT_EQ(UploadNamedTexture("a.bmp", device_), E_OUTOFMEMORY);
  EXPECT_EQ(GetNamedTextureSurface("a.bmp"), nullptr);
  seam::FailCall("UploadNamedTexture", DDERR_INVALIDPIXELFORMAT);
  EXPECT_EQ(UploadAllTextures(device_), DDERR_INVALIDPIXELFORMAT);
  EXPECT_EQ(UploadAllTextures(device_), S_OK);
  EXPECT_NE(GetNamedTextureSurface("a.bmp"), nullptr);
}

}  // namespace
