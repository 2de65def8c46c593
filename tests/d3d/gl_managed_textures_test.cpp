// Managed textures through the gl renderer: sent at Unlock, their pixels then held by GL
// alone, and given back byte for byte to a later Lock (whole or a rectangle), colour key or
// not; a format whose bytes would not come back keeps its own copy.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/testing/seam_d3d.h"
#include "tests/d3d/d3d_test_support.h"

namespace {

IDirectDrawSurface7* MakeManaged(IDirectDraw7* dd, DWORD width, DWORD height, DWORD bits, DWORD r, DWORD g, DWORD b,
                                 DWORD a) {
  return d3dtest::MakeTextureSurface(dd, width, height, bits, r, g, b, a, DDSCAPS2_TEXTUREMANAGE);
}

// The surface's rows as Lock shows them, without the padding after each.
std::vector<uint8_t> Texels(IDirectDrawSurface7* s, DWORD flags = DDLOCK_WAIT | DDLOCK_READONLY) {
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  if (s->Lock(nullptr, &d, flags, nullptr) != DD_OK) return {};
  const size_t row = static_cast<size_t>(d.dwWidth) * d.ddpfPixelFormat.dwRGBBitCount / 8;
  std::vector<uint8_t> out(row * d.dwHeight);
  for (DWORD y = 0; y < d.dwHeight; ++y)
    std::memcpy(out.data() + y * row, static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch, row);
  s->Unlock(nullptr);
  return out;
}

// Writes value(x, y) into every texel (little-endian, the format's width).
template <typename Value>
HRESULT Fill(IDirectDrawSurface7* s, Value value) {
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  if (HRESULT hr = s->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr); FAILED(hr)) return hr;
  const DWORD bytes = d.ddpfPixelFormat.dwRGBBitCount / 8;
  for (DWORD y = 0; y < d.dwHeight; ++y)
    for (DWORD x = 0; x < d.dwWidth; ++x) {
      const uint32_t v = value(x, y);
      for (DWORD k = 0; k < bytes; ++k) static_cast<uint8_t*>(d.lpSurface)[y * d.lPitch + x * bytes + k] = uint8_t(v >> (8 * k));
    }
  return s->Unlock(nullptr);
}

using GlManagedTextures = d3dtest::GlWindowTest;

// Every 16-bit value in one 256 x 256 texture, and 32-bit texels with and without bits in
// the byte no channel holds: what a Lock reads after GL took the pixels is what was written.
TEST_F(GlManagedTextures, SentAtUnlockAndReadBackExactly) {
  d3dtest::Display d;
  ASSERT_EQ(d.Open(), D3D_OK);
  struct Case {
    const char* what;
    DWORD bits, r, g, b, a;
    uint32_t (*value)(DWORD x, DWORD y);
    bool keyed;
    bool dropped;  // GL alone holds the pixels
  };
  auto every16 = [](DWORD x, DWORD y) { return y * 256 + x; };
  auto colours32 = [](DWORD x, DWORD y) { return (x * 0x010307u + y * 0x0b0d00u) & 0xffffffu; };
  auto withTopByte = [](DWORD x, DWORD y) { return ((x * 0x010307u + y * 0x0b0d00u) & 0xffffffu) | (x << 24); };
  auto alpha32 = [](DWORD x, DWORD y) { return x * 0x01030705u + y * 0x0b0d0301u; };
  const Case cases[] = {
      {"565", 16, 0xf800, 0x07e0, 0x001f, 0, every16, false, true},
      {"565 with a colour key", 16, 0xf800, 0x07e0, 0x001f, 0, every16, true, true},
      {"4444", 16, 0x0f00, 0x00f0, 0x000f, 0xf000, every16, false, true},
      {"1555", 16, 0x7c00, 0x03e0, 0x001f, 0x8000, every16, false, true},
      {"4444 with a colour key", 16, 0x0f00, 0x00f0, 0x000f, 0xf000, every16, true, false},
      {"555 with its top bit set", 16, 0x7c00, 0x03e0, 0x001f, 0, every16, false, false},
      {"X888", 32, 0xff0000, 0xff00, 0xff, 0, colours32, false, true},
      {"X888 with bits in its spare byte", 32, 0xff0000, 0xff00, 0xff, 0, withTopByte, false, false},
      {"8888", 32, 0xff0000, 0xff00, 0xff, 0xff000000, alpha32, false, true},
  };
  for (const Case& c : cases) {
    const uint64_t held = seam::d3d::GetCounts().surfacePixelBytes;
    IDirectDrawSurface7* t = MakeManaged(d.dd, 256, 256, c.bits, c.r, c.g, c.b, c.a);
    ASSERT_NE(t, nullptr) << c.what;
    if (c.keyed) {
      DDCOLORKEY key{0x1234, 0x1234};
      ASSERT_EQ(t->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK) << c.what;
    }
    const uint64_t uploads = seam::d3d::GetCounts().textureUploads;
    ASSERT_EQ(Fill(t, c.value), DD_OK) << c.what;
    EXPECT_EQ(seam::d3d::GetCounts().textureUploads, uploads + 1) << c.what << ": sent at Unlock";
    const uint64_t size = 256u * 256u * c.bits / 8;
    EXPECT_EQ(seam::d3d::GetCounts().surfacePixelBytes, c.dropped ? held : held + size) << c.what;

    std::vector<uint8_t> expected(size);
    for (DWORD y = 0; y < 256; ++y)
      for (DWORD x = 0; x < 256; ++x)
        for (DWORD k = 0; k < c.bits / 8; ++k) expected[(y * 256 + x) * (c.bits / 8) + k] = uint8_t(c.value(x, y) >> (8 * k));
    EXPECT_TRUE(Texels(t) == expected) << c.what << ": read back after GL took the pixels";
    // A key set after GL took them: the pixels come back first and stay as they were.
    DDCOLORKEY black{0, 0};
    ASSERT_EQ(t->SetColorKey(DDCKEY_SRCBLT, c.keyed ? nullptr : &black), DD_OK) << c.what;
    EXPECT_TRUE(Texels(t) == expected) << c.what << ": after a new key";
    t->Release();
    EXPECT_EQ(seam::d3d::GetCounts().surfacePixelBytes, held) << c.what;
  }
}

// A rectangle locked again after GL took the pixels: the new texels are drawn, the rest
// stay; unchanged textures are not sent again at draws.
TEST_F(GlManagedTextures, ARelockedRectangleKeepsTheRestAndIsDrawn) {
  d3dtest::Display d;
  ASSERT_EQ(d.Open(), D3D_OK);
  IDirectDrawSurface7* t = MakeManaged(d.dd, 4, 4, 16, 0xf800, 0x07e0, 0x001f, 0);
  ASSERT_EQ(Fill(t, [](DWORD, DWORD y) { return y < 2 ? 0xf800u : 0x001fu; }), DD_OK);  // red over blue
  auto frame = [&] {
    IDirect3DDevice7* dev = d.device;
    EXPECT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    EXPECT_EQ(dev->BeginScene(), D3D_OK);
    dev->SetTexture(0, t);
    dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
    D3DTLVERTEX v[4];
    const float xs[4] = {0, 400, 0, 400}, ys[4] = {0, 0, 400, 400};
    for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], 0.5f, 1.0f, 0xffffffff, 0, xs[i] / 400, ys[i] / 400};
    EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, v, 4, 0), D3D_OK);
    dev->SetTexture(0, nullptr);
    EXPECT_EQ(dev->EndScene(), D3D_OK);
    EXPECT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    seam::d3d::BackBuffer bb;
    EXPECT_TRUE(seam::d3d::ReadBackBuffer(bb));
    return bb;
  };
  const uint64_t uploads = seam::d3d::GetCounts().textureUploads;
  auto bb = frame();
  frame();
  EXPECT_EQ(seam::d3d::GetCounts().textureUploads, uploads) << "sent at Unlock, not at the draws";
  EXPECT_EQ(bb.At(50, 50), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(bb.At(350, 350), (std::array<uint8_t, 4>{0, 0, 255, 255}));

  // The right half of the bottom rows turns green.
  RECT r{2, 2, 4, 4};
  DDSURFACEDESC2 part{};
  part.dwSize = sizeof part;
  ASSERT_EQ(t->Lock(&r, &part, DDLOCK_WAIT, nullptr), DD_OK);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      auto* p = static_cast<uint8_t*>(part.lpSurface) + y * part.lPitch + 2 * x;
      EXPECT_EQ(p[0] | p[1] << 8, 0x001f) << "the rectangle's old texels are there";
      p[0] = 0xe0;
      p[1] = 0x07;
    }
  ASSERT_EQ(t->Unlock(nullptr), DD_OK);
  bb = frame();
  EXPECT_EQ(bb.At(50, 50), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(bb.At(50, 350), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(bb.At(350, 350), (std::array<uint8_t, 4>{0, 255, 0, 255}));
  t->Release();
}

}  // namespace
