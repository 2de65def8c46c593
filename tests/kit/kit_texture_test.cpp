// The named-texture manager's registrations and the BMP reader behind them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/kit/kit_bmp.h"
#include "platform/kit/kit_texture.h"
#include "platform/res/resources.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_kit.h"

namespace {

// Checks the process-wide table of named textures and the bitmap reader that feeds it. The fixture
// clears resources and textures after its tests, because both outlive a single test and a leftover
// name would change the next result. Tests add in-memory bitmaps, register them by name, then read
// the table back through the seam. The reader tests need no fixture: they build files byte by byte
// and compare decoded pixels, or expect a refusal.
class KitTexture : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
  }
  void TearDown() override {
    seam::kit::ResetResources();
    seam::kit::ResetTextures();
  }
};

TEST_F(KitTexture, FirstRegistrationWinsAndASecondReportsSuccess) {
  seam::kit::AddBitmapResource("MAT1.BMP", seam::kit::SolidBmp(16, 8, 0x102030));
  EXPECT_EQ(LoadNamedTexture("mat1.bmp", 0, TEXTURE_16BIT), S_OK);
  // Case, stage and flags all differ from the first call, so the single entry with stage 0 and
  // TEXTURE_16BIT shows that this call succeeded without changing anything.
  EXPECT_EQ(LoadNamedTexture("Mat1.bmp", 1, 0), S_OK);
  auto list = seam::kit::Textures();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "mat1.bmp");
  EXPECT_EQ(list[0].flags, TEXTURE_16BIT);
  EXPECT_EQ(list[0].stage, 0u);
  EXPECT_EQ(list[0].width, 16u);
  EXPECT_EQ(list[0].height, 8u);
  EXPECT_FALSE(list[0].uploaded);
  EXPECT_EQ(GetNamedTextureSurface("MAT1.bmp"), nullptr);  // registered, not uploaded
}

TEST_F(KitTexture, ResultCodes) {
  EXPECT_EQ(LoadNamedTexture(nullptr, 0, 0), E_INVALIDARG);
  EXPECT_EQ(LoadNamedTexture("", 0, 0), E_INVALIDARG);
  EXPECT_EQ(LoadNamedTexture("nowhere.bmp", 0, 0), E_FAIL);
  // The signature is right but the file stops after four bytes, so it is found and then fails to
  // decode. Neither failure leaves an entry in the table.
  seam::kit::AddBitmapResource("bad.bmp", {'B', 'M', 0, 0});
  EXPECT_EQ(LoadNamedTexture("bad.bmp", 0, 0), E_FAIL);
  EXPECT_TRUE(seam::kit::Textures().empty());
  // The null device is reported ahead of the unknown name, which would otherwise give
  // DDERR_NOTFOUND.
  EXPECT_EQ(UploadNamedTexture("nowhere.bmp", nullptr), E_INVALIDARG);
  EXPECT_EQ(RemoveNamedTexture("nowhere.bmp"), DDERR_NOTFOUND);
  // The forced result replaces the E_FAIL that an absent bitmap gives.
  seam::FailCall("LoadNamedTexture", DDERR_INVALIDPIXELFORMAT);
  EXPECT_EQ(LoadNamedTexture("x.bmp", 0, 0), DDERR_INVALIDPIXELFORMAT);
}

TEST_F(KitTexture, AResourceComesBeforeAFileAndAFileIsTheFallback) {
  auto dir = std::filesystem::temp_directory_path() / "kit_texture_test";
  std::filesystem::create_directories(dir);
  auto path = (dir / "side.bmp").string();
  auto file = seam::kit::SolidBmp(4, 4, 0x00FF00);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the load reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), long(file.size()));
  EXPECT_EQ(LoadNamedTexture(path.c_str(), 0, 0), S_OK);
  EXPECT_EQ(seam::kit::Textures().at(0).width, 4u);

  seam::kit::AddBitmapResource(path, seam::kit::SolidBmp(8, 8, 0xFF0000));
  // Without this the first registration would win and the width would stay 4. With it, width 8
  // proves that the resource was chosen while the file still existed.
  seam::kit::ResetTextures();
  EXPECT_EQ(LoadNamedTexture(path.c_str(), 0, 0), S_OK);
  EXPECT_EQ(seam::kit::Textures().at(0).width, 8u);
  std::filesystem::remove_all(dir);
}

TEST_F(KitTexture, RemoveTakesOnlyThatName) {
  seam::kit::AddBitmapResource("a.bmp", seam::kit::SolidBmp(8, 8, 1));
  seam::kit::AddBitmapResource("b.bmp", seam::kit::SolidBmp(8, 8, 2));
  ASSERT_EQ(LoadNamedTexture("a.bmp", 0, 0), S_OK);
  ASSERT_EQ(LoadNamedTexture("b.bmp", 0, 0), S_OK);
  EXPECT_EQ(RemoveNamedTexture("A.BMP"), S_OK);
  auto list = seam::kit::Textures();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "b.bmp");
  platform::res::HideBitmap("B.bmp");
  EXPECT_EQ(LoadNamedTexture("a.bmp", 0, 0), S_OK);  // a is still a resource
  // Clears the entry for b, which would otherwise make the next load report success without
  // looking for the hidden bitmap.
  seam::kit::ResetTextures();
  EXPECT_EQ(LoadNamedTexture("b.bmp", 0, 0), E_FAIL);  // hidden as if missing
}

// ---- BMP ---------------------------------------------------------------------------------

std::vector<uint8_t> Bmp8(int32_t w, int32_t h, std::vector<uint32_t> palette, std::vector<uint8_t> idx) {
  // Stored rows are padded to a multiple of four bytes: a width of 3 takes 4.
  uint32_t stride = (uint32_t(w) + 3) & ~3u;
  uint32_t rows = uint32_t(h < 0 ? -h : h);
  // Pixels follow the 14-byte file header, the 40-byte info header and four bytes per colour; two
  // colours put them at 62.
  uint32_t off = 54 + 4 * uint32_t(palette.size());
  std::vector<uint8_t> b(off + stride * rows, 0);
  auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i)); };
  b[0] = 'B'; b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, off);
  put32(14, 40);
  put32(18, uint32_t(w));
  put32(22, uint32_t(h));
  b[26] = 1;
  b[28] = 8;
  put32(46, uint32_t(palette.size()));
  for (size_t i = 0; i < palette.size(); ++i) put32(54 + 4 * i, palette[i]);
  // Indices are taken in stored order, so whether the first row is the picture's top or bottom
  // depends on the sign of h. The caller must supply w times rows of them.
  for (uint32_t y = 0; y < rows; ++y)
    for (uint32_t x = 0; x < uint32_t(w); ++x) b[off + y * stride + x] = idx[y * uint32_t(w) + x];
  return b;
}

TEST(KitBmp, RowsComeOutTopFirst) {
  // 24-bit, 2 x 2: stored bottom-up, so the first stored row is the bottom one.
  auto b = seam::kit::SolidBmp(2, 2, 0);
  b[54] = 0xFF;             // bottom-left blue
  // Byte 54 + 8 starts the second stored row, the top one. Pixels are blue, green, red, so offset
  // 5 is the red of its second pixel.
  b[54 + 8 + 5] = 0xFF;     // top-right red (row stride 8)
  auto img = platform::kit::ReadBmp(b);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->pixels[0], 0xFF000000u);      // top-left
  EXPECT_EQ(img->pixels[1], 0xFFFF0000u);      // top-right red
  EXPECT_EQ(img->pixels[2], 0xFF0000FFu);      // bottom-left blue

  // 8-bit with a colour table, bottom-up and top-down.
  auto up = platform::kit::ReadBmp(Bmp8(3, 2, {0x000000, 0x00FF00}, {0, 0, 0, 1, 1, 1}));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->pixels[0], 0xFF00FF00u);
  EXPECT_EQ(up->pixels[5], 0xFF000000u);
  // The same bytes with a negative height read top-down, so black and green swap ends compared
  // with the previous case.
  auto down = platform::kit::ReadBmp(Bmp8(3, -2, {0x000000, 0x00FF00}, {0, 0, 0, 1, 1, 1}));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->pixels[0], 0xFF000000u);
  EXPECT_EQ(down->pixels[5], 0xFF00FF00u);
}

TEST(KitBmp, MalformedFilesAreRefused) {
  auto good = seam::kit::SolidBmp(4, 4, 0x123456);
  // Overwrites one little-endian field in a copy of the valid file, so a refusal can be blamed on
  // that field alone.
  auto with = [&](size_t at, uint32_t v, int bytes) {
    auto b = good;
    for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
    return b;
  };
  // Several values target arithmetic: 0xFFFFFFF0 plus 48 pixel bytes wraps to 32 in 32 bits, and
  // 0x80000000 has no positive int32 counterpart. The 300-colour table exceeds the 256 entries an
  // 8-bit index can reach.
  const struct { const char* what; std::vector<uint8_t> bytes; } cases[] = {
      {"truncated pixels", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 54)},
      {"not BM", with(0, 'X', 1)},
      {"32-bit", with(28, 32, 2)},
      {"RLE", with(30, 1, 4)},
      {"zero width", with(18, 0, 4)},
      {"huge height", with(22, 100000, 4)},
      {"min int height", with(22, 0x80000000u, 4)},
      {"offset past the end", with(10, 0xFFFFFFF0u, 4)},
      {"info header past the end", with(14, 0xFFFFFFF0u, 4)},
      {"colour table past the end", Bmp8(4, 4, std::vector<uint32_t>(300, 0), std::vector<uint8_t>(16, 0))},
  };
  for (const auto& c : cases) EXPECT_FALSE(platform::kit::ReadBmp(c.bytes)) << c.what;
  // The unedited file must still read, otherwise the refusals above would prove nothing.
  EXPECT_TRUE(platform::kit::ReadBmp(good));
  // A short colour table: indices beyond it read black rather than out of bounds.
  auto shortTable = platform::kit::ReadBmp(Bmp8(1, 1, {0xFFFFFF}, {200}));
  ASSERT_TRUE(shortTable);
  EXPECT_EQ(shortTable->pixels[0], 0xFF000000u);
}

}  // namespace
