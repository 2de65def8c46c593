// Texture formats, alpha blending, colour keys and re-uploads through the gl renderer,
// and the input script's screenshot written at Flip from the tutor's own window.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_win32.h"
#include "platform/win32/windows.h"
#include "tests/d3d/d3d_test_support.h"

namespace {

using Pixel = std::array<uint8_t, 4>;

// A quad covering screen pixels x0..x1, y0..y1 as transformed vertices (no matrices).
struct ScreenQuad {
  // The corners go top left, top right, bottom left, bottom right, the order a four-vertex
  // triangle strip needs to fill the rectangle.
  D3DTLVERTEX v[4];
  ScreenQuad(float x0, float y0, float x1, float y1) {
    const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    // Depth 0.5 lies inside the 0..1 range and rhw 1 means no perspective. White diffuse leaves
    // texel colours unchanged when the stage modulates. The texture coordinates run from 0 at x0
    // and y0 to 1 at x1 and y1, so the texture spans the quad once.
    for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], 0.5f, 1.0f, 0xffffffff, 0, xs[i] == x0 ? 0.0f : 1.0f, ys[i] == y0 ? 0.0f : 1.0f};
  }
};

// Returns void because the ASSERT macros need it; a failure leaves this helper but not its caller.
void DrawQuad(IDirect3DDevice7* dev, IDirectDrawSurface7* texture, const ScreenQuad& q) {
  ASSERT_EQ(dev->SetTexture(0, texture), D3D_OK);
  ScreenQuad copy = q;
  ASSERT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, copy.v, 4, 0), D3D_OK);
}

// Compares within 3 of 255 per channel to absorb rounding in blending and format conversion. The
// fourth byte, alpha, is not compared.
bool Near(const Pixel& p, int r, int g, int b) {
  return std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
}

using GlTextures = d3dtest::GlWindowTest;

TEST_F(GlTextures, FormatsBlendingColourKeyAndReupload) {
  d3dtest::Display d;
  ASSERT_EQ(d.Open(), D3D_OK);
  IDirect3DDevice7* dev = d.device;
  IDirectDrawSurface7* argb4444 = d3dtest::MakeTextureSurface(d.dd, 2, 2, 16, 0x0f00, 0x00f0, 0x000f, 0xf000);
  IDirectDrawSurface7* xrgb1555 = d3dtest::MakeTextureSurface(d.dd, 2, 2, 16, 0x7c00, 0x03e0, 0x001f, 0);
  IDirectDrawSurface7* argb8888 = d3dtest::MakeTextureSurface(d.dd, 2, 2, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
  ASSERT_EQ(d3dtest::FillTexels(argb4444, 0x8f00), DD_OK);     // red, alpha 8/15
  ASSERT_EQ(d3dtest::FillTexels(xrgb1555, 0x83e0), DD_OK);     // green; the top bit is no alpha
  ASSERT_EQ(d3dtest::FillTexels(argb8888, 0x80ffffff), DD_OK); // white, alpha 128/255
  // Two 565 texels side by side, black then red. The key set below has equal low and high values,
  // so it matches just 0x0000.
  IDirectDrawSurface7* keyed = d3dtest::MakeTexture16(d.dd, 2, 1, 0xf800, 0x07e0, 0x001f, 0, {0x0000, 0xf800});
  DDCOLORKEY black{0, 0};
  ASSERT_EQ(keyed->SetColorKey(DDCKEY_SRCBLT, &black), DD_OK);

  // Draws and flips one identical frame per call, so any change in the upload count between calls
  // comes from the textures. A failed ASSERT in here ends the lambda, not the test.
  auto frame = [&] {
    // Opaque blue is the background that the expected blend results are worked out against.
    ASSERT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff0000ff, 1.0f, 0), D3D_OK);
    ASSERT_EQ(dev->BeginScene(), D3D_OK);
    dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    DrawQuad(dev, argb4444, ScreenQuad(20, 20, 140, 140));
    DrawQuad(dev, xrgb1555, ScreenQuad(160, 20, 280, 140));
    DrawQuad(dev, argb8888, ScreenQuad(300, 20, 420, 140));
    // Blending goes off before the keyed quad, so its see-through half can come from the colour
    // key alone.
    dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    dev->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, TRUE);
    DrawQuad(dev, keyed, ScreenQuad(440, 20, 600, 140));
    dev->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, FALSE);
    // The device holds a reference to the bound texture. Unbinding it here lets the releases at
    // the end of the test really free the keyed surface.
    dev->SetTexture(0, nullptr);
    ASSERT_EQ(dev->EndScene(), D3D_OK);
    ASSERT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  };

  frame();
  seam::d3d::BackBuffer bb;
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
  // Alpha 8/15 gives red 255 * 8/15 = 136 and leaves blue 255 * 7/15 = 119.
  EXPECT_TRUE(Near(bb.At(80, 80), 136, 0, 119)) << "4444 alpha blends red over blue";
  EXPECT_TRUE(Near(bb.At(220, 80), 0, 255, 0)) << "1555 without alpha is opaque";
  EXPECT_TRUE(Near(bb.At(360, 80), 128, 128, 255)) << "8888 alpha blends white over blue";
  // The quad is 160 pixels wide, so x 470 is u = 30/160, in the black left texel, and x 570 is u =
  // 130/160, in the red right one.
  EXPECT_TRUE(Near(bb.At(470, 80), 0, 0, 255)) << "keyed texels let the background through";
  EXPECT_TRUE(Near(bb.At(570, 80), 255, 0, 0)) << "the other texels draw";
  EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/d3d_gl_textures.png"));
  // One upload for each of the four textures; later frames are measured against this count.
  const uint64_t uploads = seam::d3d::GetCounts().textureUploads;
  EXPECT_EQ(uploads, 4u);

  frame();
  EXPECT_EQ(seam::d3d::GetCounts().textureUploads, uploads) << "unchanged pixels are not sent again";
  ASSERT_EQ(d3dtest::FillTexels(xrgb1555, 0x7c00), DD_OK);  // now red
  frame();
  ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
  EXPECT_TRUE(Near(bb.At(220, 80), 255, 0, 0)) << "new pixels after Unlock reach the screen";
  // Refilling one texture costs one more upload, 5 in total; the other three are not resent.
  EXPECT_EQ(seam::d3d::GetCounts().textureUploads, uploads + 1);

  for (IDirectDrawSurface7* t : {argb4444, xrgb1555, argb8888, keyed}) t->Release();
  // Checked while the display is still open, so the GL textures must go with their surfaces and
  // not with the device.
  EXPECT_EQ(seam::d3d::GetCounts().liveGlTextures, 0u);
}

LRESULT TestWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

TEST(ScriptScreenshot, WrittenAtFlipIntoTheScreenshotFolder) {
  seam::Reset();
  const std::string dir = std::string(SUMROOM_BINARY_DIR) + "/d3d_screens";
  std::filesystem::create_directories(dir);
  // A picture left by an earlier run would otherwise satisfy the checks below.
  std::filesystem::remove(dir + "/script_shot.png");
  setenv("SUMROOM_SCREENSHOT_DIR", dir.c_str(), 1);
  ASSERT_EQ(seam::UseInputScript("0 screenshot script_shot.png\n"), "");

  WNDCLASS wc{};
  wc.lpfnWndProc = TestWindowProc;
  wc.lpszClassName = "D3DScreenshot";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND window = CreateWindowEx(0, "D3DScreenshot", "shot", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // This has to come before the display is opened, as Open creates the device that draws.
  seam::d3d::UseGlRenderer(nullptr);  // draws into the window itself
  {
    // The inner scope ends the display's lifetime before the window it draws into is destroyed.
    d3dtest::Display d;
    ASSERT_EQ(d.Open(640, 480, window), D3D_OK);
    ASSERT_EQ(d.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff008080, 1.0f, 0), D3D_OK);
    ASSERT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    ASSERT_EQ(d.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);  // an event is taken once
  }
  DestroyWindow(window);
  // The environment belongs to the whole process, so the folder is withdrawn before other tests
  // run.
  unsetenv("SUMROOM_SCREENSHOT_DIR");
  seam::d3d::Reset();

  const std::string path = dir + "/script_shot.png";
  // The trace must hold exactly one path although Flip ran twice.
  EXPECT_EQ(seam::TraceOf("screenshot"), std::vector<std::string>{path});
  std::ifstream png(path, std::ios::binary);
  // Starts zeroed, so a missing or empty file fails the comparison. A PNG file has the letters PNG
  // in bytes 1 to 3, after a first byte that is not text.
  char signature[8] = {};
  png.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
