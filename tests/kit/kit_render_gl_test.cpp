// A generated glyph drawn through the gl renderer: the model's frames, material and texture
// reach the picture. Writes kit_render_glyphs.png into the build folder for a look.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/d3d/d3d.h"
#include "platform/d3d/d3d_layer.h"
#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "platform/res/content_ids.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_kit.h"
#include "platform/win32/window.h"

namespace {

namespace fs = std::filesystem;

// Draws four generated models through the GL renderer into a hidden window and checks pixels read
// back from the back buffer. Bitmaps and model files from the build folder become in-memory
// resources first, because model loading looks them up by id. The test then builds a flip chain
// with a depth buffer and a device, loads and scales the models, uploads their textures, and
// renders one model per quarter of the picture. Finally it samples the quarters, then frees
// textures, resources, device and surfaces before the window.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(KitRenderGl, GeneratedGlyphsAppearWhereTheirWorldMatricesPutThem) {
  fs::path res = fs::path(SUMROOM_BINARY_DIR) / "resources";
  seam::Reset();
  for (const auto& e : fs::directory_iterator(res / "bitmap"))
    seam::kit::AddBitmapResource(e.path().filename().string(), ReadAll(e.path()));
  // Letter A high and low, digit 7 high and low.
  const int ids[] = {LetterModelId(0, 0), LetterModelId(0, 1), DigitModelId(7, 0), DigitModelId(7, 1)};
  for (int id : ids) {
    char name[16];
    // The number is padded to four digits, so id 100 reads 0100.x. The longest int takes 11
    // characters, which with the suffix and terminator still fits in 16.
    std::snprintf(name, sizeof name, "%04d.x", id);
    seam::kit::AddModelResource(id, ReadAll(res / "xfile" / name));
  }

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  SDL_Window* window = SDL_CreateWindow("kit", 0, 0, 640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  seam::d3d::UseGlRenderer(window);
  IDirectDraw7* dd = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7, nullptr), DD_OK);
  ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
  ASSERT_EQ(dd->SetDisplayMode(640, 480, 32, 0, 0), DD_OK);
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  d.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  d.dwBackBufferCount = 1;
  d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
  IDirectDrawSurface7 *primary = nullptr, *back = nullptr;
  ASSERT_EQ(dd->CreateSurface(&d, &primary, nullptr), DD_OK);
  DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
  ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
  IDirect3D7* d3d = nullptr;
  ASSERT_EQ(dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&d3d)), DD_OK);
  IDirect3DDevice7* dev = nullptr;
  // The depth surface has the same 640 x 480 size as the back buffer. It has to be attached before
  // CreateDevice, since a Direct3D 7 device takes its depth buffer from the render target at
  // creation.
  DDSURFACEDESC2 z{};
  z.dwSize = sizeof z;
  z.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  z.dwWidth = 640;
  z.dwHeight = 480;
  z.ddsCaps.dwCaps = DDSCAPS_ZBUFFER;
  z.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
  z.ddpfPixelFormat.dwFlags = DDPF_ZBUFFER;
  z.ddpfPixelFormat.dwZBufferBitDepth = 16;
  z.ddpfPixelFormat.dwZBitMask = 0xFFFF;
  IDirectDrawSurface7* zbuf = nullptr;
  ASSERT_EQ(dd->CreateSurface(&z, &zbuf, nullptr), DD_OK);
  ASSERT_EQ(back->AddAttachedSurface(zbuf), DD_OK);
  ASSERT_EQ(d3d->CreateDevice(IID_IDirect3DHALDevice, back, &dev), D3D_OK);

  {
    // The inner block ends the models' lifetime before the textures, the device and the surfaces
    // are released below.
    std::vector<std::unique_ptr<CModelFile>> models;
    for (int id : ids) {
      models.push_back(std::make_unique<CModelFile>());
      DXFILELOADRESOURCE r{nullptr, MAKEINTRESOURCE(id), "XFILE"};
      ASSERT_EQ(models.back()->LoadFromResource(&r), S_OK) << id;
      models.back()->Scale(60);
    }
    // Has to follow the load loop: it uploads the names registered so far, and this test registers
    // none itself.
    ASSERT_EQ(UploadAllTextures(dev), S_OK);

    D3DMATRIX view, proj, world;
    MakeTranslationMatrix(&view, 0, 0, 110);
    // Depth 1 maps to 0 and depth 1000 to 1. The 0.75 factor offsets the 4:3 picture, so shapes
    // keep their proportions.
    const float w = 1.0f / std::tan(0.5f), zf = 1000, zn = 1, q = zf / (zf - zn);
    proj = D3DMATRIX{w * 0.75f, 0, 0, 0, 0, w, 0, 0, 0, 0, q, 1, 0, 0, -q * zn, 0};
    dev->SetTransform(D3DTRANSFORMSTATE_VIEW, &view);
    dev->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &proj);
    D3DLIGHT7 light{};
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {1, 1, 1, 1};
    light.dcvAmbient = {0.3f, 0.3f, 0.3f, 1};
    // The view looks along +z from 110 units in front of the models, so a light travelling towards
    // +z falls on the faces turned to the viewer.
    light.dvDirection = {0.3f, -0.4f, 1};
    dev->SetLight(0, &light);
    dev->LightEnable(0, TRUE);
    dev->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
    dev->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFF404040);
    dev->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    D3DVIEWPORT7 vp{0, 0, 640, 480, 0, 1};
    dev->SetViewport(&vp);

    ASSERT_EQ(dev->BeginScene(), D3D_OK);
    ASSERT_EQ(dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0), D3D_OK);
    // High detail on the left, low on the right; A above, 7 below.
    const float at[4][2] = {{-25, 22}, {25, 22}, {-25, -22}, {25, -22}};
    // World offsets land in separate quarters: x = -25 projects to -25 * 1.373 / 110 = -0.31, near
    // pixel 220, and y = 22 to 0.37, near row 152.
    for (size_t i = 0; i < models.size(); ++i) {
      MakeTranslationMatrix(&world, at[i][0], at[i][1], 0);
      dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
      ASSERT_EQ(models[i]->Render(dev), S_OK);
    }
    ASSERT_EQ(dev->EndScene(), D3D_OK);
    seam::d3d::BackBuffer bb;
    ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
    std::string png = std::string(SUMROOM_BINARY_DIR) + "/kit_render_glyphs.png";
    EXPECT_TRUE(platform::d3d::SaveScreenshot(png));
    // Each glyph covers pixels of its own quarter; the corners stay the clear colour.
    auto differs = [&](int x0, int y0) {
      // Steps of 4 give 80 x 60 = 4800 samples a quarter, so the limit of 50 asks for about one
      // percent coverage.
      int n = 0;
      for (int y = y0; y < y0 + 240; y += 4)
        for (int x = x0; x < x0 + 320; x += 4) {
          auto p = bb.At(x, y);
          if (p[0] != 0x20 || p[1] != 0x30 || p[2] != 0x40) ++n;
        }
      return n;
    };
    EXPECT_GT(differs(0, 0), 50);
    EXPECT_GT(differs(320, 0), 50);
    EXPECT_GT(differs(0, 240), 50);
    EXPECT_GT(differs(320, 240), 50);
    auto corner = bb.At(2, 2);
    EXPECT_EQ(corner[0], 0x20);
    EXPECT_EQ(corner[2], 0x40);
  }
  seam::kit::ResetTextures();
  seam::kit::ResetResources();
  dev->Release();
  d3d->Release();
  // Attaching gave the back buffer its own reference to the depth surface, so it is detached
  // before that surface is released.
  back->DeleteAttachedSurface(0, nullptr);
  zbuf->Release();
  back->Release();
  primary->Release();
  dd->Release();
  seam::d3d::Reset();
  SDL_DestroyWindow(window);
}

}  // namespace
