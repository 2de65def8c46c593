// A display opened through the layer the way the tutor opens it (flip chain, z-buffer,
// device, viewport), for the 3D layer's tests.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/d3d/d3d7.h"
#include "platform/kit/kit_projection.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"

namespace d3dtest {

// A hidden 640 x 480 GL window with the gl renderer drawing into it, for the tests that
// read pixels back.
class GlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("gl test", 0, 0, 640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    seam::d3d::UseGlRenderer(window_);
  }
  void TearDown() override {
    seam::d3d::Reset();
    // Video stays up for the process, as in a run: quitting it unloads the GL driver
    // under the leak checker's feet.
    if (window_) SDL_DestroyWindow(window_);
  }
  SDL_Window* window_ = nullptr;
};

struct Display {
  IDirectDraw7* dd = nullptr;
  IDirectDrawSurface7* primary = nullptr;
  IDirectDrawSurface7* back = nullptr;
  IDirectDrawSurface7* z = nullptr;
  IDirect3D7* d3d = nullptr;
  IDirect3DDevice7* device = nullptr;

  // Builds everything in 640 x 480 x 16; returns the first failing result.
  HRESULT Open(DWORD width = 640, DWORD height = 480, HWND window = nullptr) {
    void* out = nullptr;
    HRESULT hr = DirectDrawCreateEx(nullptr, &out, IID_IDirectDraw7, nullptr);
    if (FAILED(hr)) return hr;
    dd = static_cast<IDirectDraw7*>(out);
    const DWORD level = window ? DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE : DDSCL_NORMAL;
    if (FAILED(hr = dd->SetCooperativeLevel(window, level))) return hr;
    if (FAILED(hr = dd->SetDisplayMode(width, height, 16, 0, 0))) return hr;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    desc.dwBackBufferCount = 1;
    if (FAILED(hr = dd->CreateSurface(&desc, &primary, nullptr))) return hr;
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    if (FAILED(hr = primary->GetAttachedSurface(&caps, &back))) return hr;
    if (FAILED(hr = dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&d3d)))) return hr;
    DDSURFACEDESC2 zd{};
    zd.dwSize = sizeof zd;
    back->GetSurfaceDesc(&zd);
    zd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    zd.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY;
    zd.ddpfPixelFormat = DDPIXELFORMAT{};
    zd.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    zd.ddpfPixelFormat.dwFlags = DDPF_ZBUFFER;
    zd.ddpfPixelFormat.dwZBufferBitDepth = 16;
    if (FAILED(hr = dd->CreateSurface(&zd, &z, nullptr))) return hr;
    if (FAILED(hr = back->AddAttachedSurface(z))) return hr;
    if (FAILED(hr = d3d->CreateDevice(IID_IDirect3DHALDevice, back, &device))) return hr;
    D3DVIEWPORT7 vp{0, 0, width, height, 0.0f, 1.0f};
    if (FAILED(hr = device->SetViewport(&vp))) return hr;
    D3DMATRIX proj;
    MakeProjectionMatrix(proj, 0.8f, 0.75f, 10.0f, 10000.0f);
    device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &proj);
    return D3D_OK;
  }

  // Releases in the tutor's shutdown order.
  ~Display() {
    if (back && z) back->DeleteAttachedSurface(0, z);
    if (z) z->Release();
    if (back) back->Release();
    if (device) device->Release();
    if (d3d) d3d->Release();
    if (primary) primary->Release();
    if (dd) dd->Release();
  }
};

// The world point at depth z that Display's projection puts on pixel (sx, sy) of its 640 x
// 480 view (an identity view), facing the eye, with texture coordinates from the pixel.
inline D3DVERTEX At(float sx, float sy, float z) {
  constexpr float kFov = 0.8f, kAspect = 0.75f;
  const float cot = std::cos(kFov / 2) / std::sin(kFov / 2);
  D3DVERTEX v{};
  v.x = (sx / 320.0f - 1.0f) * z / (kAspect * cot);
  v.y = (1.0f - sy / 240.0f) * z / cot;
  v.z = z;
  v.nz = -1;
  v.tu = sx / 640.0f;
  v.tv = sy / 480.0f;
  return v;
}

// Identity view and world, unlit (a vertex without a colour is white), no culling: the
// state under which At() names the pixels a draw lands on.
inline void PlainView(IDirect3DDevice7* dev) {
  D3DMATRIX identity{};
  identity._11 = identity._22 = identity._33 = identity._44 = 1;
  dev->SetTransform(D3DTRANSFORMSTATE_VIEW, &identity);
  dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
  dev->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
  dev->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
}

// A GlWindowTest with a Display open under PlainView.
class GlPlainDisplayTest : public GlWindowTest {
 protected:
  void SetUp() override {
    GlWindowTest::SetUp();
    d = std::make_unique<Display>();
    ASSERT_EQ(d->Open(), D3D_OK);
    PlainView(d->device);
  }
  void TearDown() override {
    d.reset();  // the display goes before the window
    GlWindowTest::TearDown();
  }
  std::unique_ptr<Display> d;
};

// A clockwise quad as a strip over the screen rectangle (x1, y1)..(x2, y2) at depth z.
inline void Rect(D3DVERTEX* out, float x1, float y1, float x2, float y2, float z = 100) {
  out[0] = At(x1, y1, z);
  out[1] = At(x2, y1, z);
  out[2] = At(x1, y2, z);
  out[3] = At(x2, y2, z);
}

// A texture surface of a format: 16 or 32 bits with these masks (alpha 0: none); caps2 adds
// to its capabilities (DDSCAPS2_TEXTUREMANAGE for a managed texture).
inline IDirectDrawSurface7* MakeTextureSurface(IDirectDraw7* dd, DWORD width, DWORD height, DWORD bits, DWORD r,
                                               DWORD g, DWORD b, DWORD a, DWORD caps2 = 0) {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
  desc.ddsCaps.dwCaps2 = caps2;
  desc.dwWidth = width;
  desc.dwHeight = height;
  desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
  desc.ddpfPixelFormat.dwFlags = DDPF_RGB | (a ? DDPF_ALPHAPIXELS : 0);
  desc.ddpfPixelFormat.dwRGBBitCount = bits;
  desc.ddpfPixelFormat.dwRBitMask = r;
  desc.ddpfPixelFormat.dwGBitMask = g;
  desc.ddpfPixelFormat.dwBBitMask = b;
  desc.ddpfPixelFormat.dwRGBAlphaBitMask = a;
  IDirectDrawSurface7* surface = nullptr;
  if (FAILED(dd->CreateSurface(&desc, &surface, nullptr))) return nullptr;
  return surface;
}

// Fills every texel of a locked-and-unlocked surface with one value of its width in bytes.
inline HRESULT FillTexels(IDirectDrawSurface7* surface, uint32_t value) {
  DDSURFACEDESC2 locked{};
  locked.dwSize = sizeof locked;
  HRESULT hr = surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr);
  if (FAILED(hr)) return hr;
  const DWORD bytes = locked.ddpfPixelFormat.dwRGBBitCount / 8;
  for (DWORD y = 0; y < locked.dwHeight; ++y) {
    BYTE* row = static_cast<BYTE*>(locked.lpSurface) + y * locked.lPitch;
    for (DWORD x = 0; x < locked.dwWidth; ++x)
      for (DWORD i = 0; i < bytes; ++i) row[x * bytes + i] = static_cast<BYTE>(value >> (8 * i));
  }
  return surface->Unlock(nullptr);
}

// A texture surface of the given 16-bit format with its pixels set row by row.
inline IDirectDrawSurface7* MakeTexture16(IDirectDraw7* dd, DWORD width, DWORD height, DWORD r, DWORD g, DWORD b,
                                          DWORD a, const std::vector<WORD>& pixels) {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
  desc.dwWidth = width;
  desc.dwHeight = height;
  desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
  desc.ddpfPixelFormat.dwFlags = DDPF_RGB | (a ? DDPF_ALPHAPIXELS : 0);
  desc.ddpfPixelFormat.dwRGBBitCount = 16;
  desc.ddpfPixelFormat.dwRBitMask = r;
  desc.ddpfPixelFormat.dwGBitMask = g;
  desc.ddpfPixelFormat.dwBBitMask = b;
  desc.ddpfPixelFormat.dwRGBAlphaBitMask = a;
  IDirectDrawSurface7* surface = nullptr;
  if (FAILED(dd->CreateSurface(&desc, &surface, nullptr))) return nullptr;
  DDSURFACEDESC2 locked{};
  locked.dwSize = sizeof locked;
  if (FAILED(surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr))) return surface;
  for (DWORD y = 0; y < height; ++y) {
    WORD* row = reinterpret_cast<WORD*>(static_cast<BYTE*>(locked.lpSurface) + y * locked.lPitch);
    for (DWORD x = 0; x < width; ++x) row[x] = pixels[y * width + x];
  }
  surface->Unlock(nullptr);
  return surface;
}

}  // namespace d3dtest
