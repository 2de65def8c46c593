// The DirectDraw and Direct3D layer's contracts that the tutor and the kit rely on,
// through the null renderer: surfaces and their pixels, references, the device's checks.
#include <gtest/gtest.h>

#include "platform/kit/kit_device.h"
#include "platform/kit/kit_projection.h"
#include "platform/kit/kit_version.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "tests/d3d/d3d_test_support.h"

namespace {

// Gives each test a freshly reset seam and its own open display. If Open fails, the ASSERT in
// SetUp makes gtest skip the test body. TearDown runs before the fixture's members are destroyed,
// so the Direct3D seam is reset while d still exists.
class Layer : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ASSERT_EQ(d.Open(), D3D_OK);
  }
  void TearDown() override { seam::d3d::Reset(); }
  d3dtest::Display d;
};

TEST_F(Layer, TextureSurfaceFormatsPitchAndDescription) {
  struct Format {
    // Bits per pixel, then the channel masks; an alpha mask of 0 means the format carries no
    // alpha.
    DWORD bits, r, g, b, a;
  } formats[] = {{16, 0xf800, 0x07e0, 0x001f, 0},        {16, 0x7c00, 0x03e0, 0x001f, 0},
                 {16, 0x7c00, 0x03e0, 0x001f, 0x8000},   {16, 0x0f00, 0x00f0, 0x000f, 0xf000},
                 {32, 0xff0000, 0xff00, 0xff, 0xff000000}, {32, 0xff0000, 0xff00, 0xff, 0}};
  for (const Format& f : formats) {
    SCOPED_TRACE(testing::Message() << f.bits << " bits, alpha " << f.a);
    // Six texels by three are not powers of two, and width and height differ, so swapped
    // dimensions would show.
    IDirectDrawSurface7* t = d3dtest::MakeTextureSurface(d.dd, 6, 3, f.bits, f.r, f.g, f.b, f.a);
    ASSERT_NE(t, nullptr);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    ASSERT_EQ(t->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwWidth, 6u);
    EXPECT_EQ(desc.dwHeight, 3u);
    EXPECT_TRUE(desc.ddsCaps.dwCaps & DDSCAPS_TEXTURE);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, f.bits);
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBAlphaBitMask, f.a);
    EXPECT_FALSE(desc.lpSurface) << "no pixels outside a lock";

    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof locked;
    ASSERT_EQ(t->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    ASSERT_TRUE(locked.lpSurface);
    // A row needs 6 * 16 / 8 = 12 bytes, or 24 at 32 bits. The pitch may be larger but stays a
    // multiple of 4, so callers must step rows by lPitch and not by the width.
    EXPECT_GE(locked.lPitch, static_cast<LONG>(6 * f.bits / 8));
    EXPECT_EQ(locked.lPitch % 4, 0);
    // The whole of every row can be written.
    for (DWORD y = 0; y < 3; ++y) std::memset(static_cast<BYTE*>(locked.lpSurface) + y * locked.lPitch, 0xab, 6 * f.bits / 8);
    DDSURFACEDESC2 again{};
    again.dwSize = sizeof again;
    // A second lock without DDLOCK_WAIT is refused while the first is held, and the first stays
    // valid: the Unlock that follows succeeds.
    EXPECT_EQ(t->Lock(nullptr, &again, 0, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(t->Unlock(nullptr), DD_OK);
    // The struct is not written again after Lock. Its lpSurface field itself turns false once the
    // surface is unlocked, so an address kept in the struct cannot be used late.
    EXPECT_FALSE(locked.lpSurface) << "the address stops resolving at Unlock";
    EXPECT_EQ(t->Unlock(nullptr), DDERR_NOTLOCKED);
    // A count of 0 shows that describing, locking and unlocking left no extra reference behind.
    EXPECT_EQ(t->Release(), 0u);
  }
}

TEST_F(Layer, LockOfARectangleStartsAtItsCorner) {
  IDirectDrawSurface7* t = d3dtest::MakeTextureSurface(d.dd, 8, 8, 16, 0xf800, 0x07e0, 0x001f, 0);
  DDSURFACEDESC2 whole{}, part{};
  whole.dwSize = part.dwSize = sizeof whole;
  ASSERT_EQ(t->Lock(nullptr, &whole, 0, nullptr), DD_OK);
  // Taken as a raw pointer while locked, because the field stops resolving after Unlock. It is
  // used below for address comparison, which relies on both locks giving the same memory.
  BYTE* base = whole.lpSurface;
  const LONG pitch = whole.lPitch;
  t->Unlock(nullptr);
  RECT r{2, 3, 5, 7};
  ASSERT_EQ(t->Lock(&r, &part, 0, nullptr), DD_OK);
  // The corner is column 2, row 3: three whole rows down, then two texels of 2 bytes each.
  EXPECT_EQ(static_cast<BYTE*>(part.lpSurface), base + 3 * pitch + 2 * 2);
  t->Unlock(nullptr);
  // The right edge 9 is one past the width of 8. The surface is unlocked at this point, so the
  // refusal is about the rectangle and not about a busy surface.
  RECT outside{4, 4, 9, 5};
  EXPECT_EQ(t->Lock(&outside, &part, 0, nullptr), DDERR_INVALIDRECT);
  t->Release();
}

TEST_F(Layer, CreateSurfaceRefusals) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so each case can carry its
    // own change to the description.
    void (*edit)(DDSURFACEDESC2&);
    HRESULT result;
  } cases[] = {
      {"palettised", [](DDSURFACEDESC2& s) { s.ddpfPixelFormat.dwFlags = DDPF_RGB; s.ddpfPixelFormat.dwRGBBitCount = 8; },
       DDERR_INVALIDPIXELFORMAT},
      {"no masks", [](DDSURFACEDESC2& s) { s.ddpfPixelFormat.dwRBitMask = s.ddpfPixelFormat.dwGBitMask = s.ddpfPixelFormat.dwBBitMask = 0; },
       DDERR_INVALIDPIXELFORMAT},
      {"no width", [](DDSURFACEDESC2& s) { s.dwFlags &= ~DDSD_WIDTH; }, DDERR_INVALIDPARAMS},
      {"too wide", [](DDSURFACEDESC2& s) { s.dwWidth = 100000; }, DDERR_INVALIDPARAMS},
      {"bad size field", [](DDSURFACEDESC2& s) { s.dwSize = 108; }, DDERR_INVALIDPARAMS},
      {"z depth not offered", [](DDSURFACEDESC2& s) {
         // Turns the texture request into a z-buffer request, replacing the whole pixel format so
         // that no RGB masks remain.
         s.ddsCaps.dwCaps = DDSCAPS_ZBUFFER;
         s.ddpfPixelFormat = DDPIXELFORMAT{};
         s.ddpfPixelFormat.dwFlags = DDPF_ZBUFFER;
         s.ddpfPixelFormat.dwZBufferBitDepth = 8;
       }, DDERR_INVALIDPIXELFORMAT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    desc.dwWidth = desc.dwHeight = 4;
    // A valid 4 by 4 texture in 565 format. Each case then spoils this description in one respect,
    // which ties the error code to that change.
    desc.ddpfPixelFormat = {sizeof(DDPIXELFORMAT), DDPF_RGB, 0, {16}, {0xf800}, {0x07e0}, {0x001f}, {0}};
    c.edit(desc);
    // A non-null marker value, never dereferenced, proves that a failed CreateSurface writes null
    // to the output.
    IDirectDrawSurface7* s = reinterpret_cast<IDirectDrawSurface7*>(1);
    EXPECT_EQ(d.dd->CreateSurface(&desc, &s, nullptr), c.result);
    EXPECT_EQ(s, nullptr);
  }
}

TEST_F(Layer, TheKitReachesDirectDrawFromTheDevice) {
  IDirectDrawSurface7* target = nullptr;
  ASSERT_EQ(d.device->GetRenderTarget(&target), D3D_OK);
  EXPECT_EQ(target, d.back);
  IDirectDraw7* dd = nullptr;
  // GetRenderTarget and GetDDInterface both hand out a new reference, which the two releases at
  // the end give back.
  ASSERT_EQ(target->GetDDInterface(reinterpret_cast<void**>(&dd)), DD_OK);
  EXPECT_EQ(dd, d.dd);
  int formats = 0;
  // The counter travels through the context pointer, as a lambda with captures could not serve as
  // the callback. Returning D3DENUMRET_OK keeps the enumeration going.
  d.device->EnumTextureFormats([](DDPIXELFORMAT*, void* n) -> HRESULT {
    ++*static_cast<int*>(n);
    return D3DENUMRET_OK;
  }, &formats);
  EXPECT_EQ(formats, 6);
  dd->Release();
  target->Release();
}

TEST_F(Layer, DeviceHoldsItsTextureUntilReplaced) {
  IDirectDrawSurface7* t = d3dtest::MakeTextureSurface(d.dd, 4, 4, 16, 0xf800, 0x07e0, 0x001f, 0);
  // Counted with the texture alive, so the number must hold after the test's own Release and fall
  // by one when the device lets go.
  const uint64_t live = seam::d3d::GetCounts().liveSurfaces;
  ASSERT_EQ(d.device->SetTexture(0, t), D3D_OK);
  EXPECT_EQ(t->Release(), 1u) << "the device still holds it";
  EXPECT_EQ(seam::d3d::GetCounts().liveSurfaces, live);
  IDirectDrawSurface7* current = nullptr;
  d.device->GetTexture(0, &current);
  EXPECT_EQ(current, t);
  // GetTexture added a reference; without this release the texture would outlive the SetTexture(0,
  // nullptr) below.
  current->Release();
  ASSERT_EQ(d.device->SetTexture(0, nullptr), D3D_OK);
  EXPECT_EQ(seam::d3d::GetCounts().liveSurfaces, live - 1);
  EXPECT_EQ(d.device->SetTexture(0, d.back), DDERR_INVALIDPARAMS) << "only texture surfaces";
}

TEST_F(Layer, DeviceRefusesWhatWouldMisdraw) {
  D3DVERTEX v[3] = {};
  // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
  WORD badIndex[3] = {0, 1, 3};
  IDirect3DDevice7* dev = d.device;
  EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, v, 3, 0), D3DERR_SCENE_NOT_IN_SCENE);
  EXPECT_EQ(dev->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);
  ASSERT_EQ(dev->BeginScene(), D3D_OK);
  EXPECT_EQ(dev->BeginScene(), D3DERR_SCENE_IN_SCENE);
  EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, v, 3, badIndex, 3, 0), DDERR_INVALIDPARAMS)
      << "an index past the vertices";
  // A format with a normal but no position gives the device nothing to place.
  EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_NORMAL, v, 3, 0), D3DERR_INVALIDVERTEXTYPE);
  EXPECT_EQ(dev->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(9), D3DFVF_VERTEX, v, 3, 0), D3DERR_INVALIDPRIMITIVETYPE);
  EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, v, 3, 0), D3D_OK);
  EXPECT_EQ(dev->EndScene(), D3D_OK);
  // Five draw calls were made and four refused; the counter takes in just the accepted one.
  EXPECT_EQ(seam::d3d::GetCounts().draws, 1u);

  D3DVIEWPORT7 tooBig{0, 0, 641, 480, 0, 1};
  EXPECT_EQ(dev->SetViewport(&tooBig), DDERR_INVALIDPARAMS);
  D3DLIGHT7 light{};
  EXPECT_EQ(dev->GetLight(5, &light), DDERR_INVALIDPARAMS) << "a light never set";
  light.dltType = D3DLIGHT_DIRECTIONAL;
  // The light was zeroed and only its type filled in, so its direction is still (0, 0, 0), which
  // cannot be normalised.
  EXPECT_EQ(dev->SetLight(5, &light), DDERR_INVALIDPARAMS) << "a direction of zero length";

  // A null surface detaches whatever is attached, here the z-buffer. Setting the same render
  // target again makes the device look at the attachments anew, so clearing depth then fails.
  d.back->DeleteAttachedSurface(0, nullptr);
  ASSERT_EQ(dev->SetRenderTarget(d.back, 0), D3D_OK);
  EXPECT_EQ(dev->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1, 0), D3DERR_ZBUFFER_NOTPRESENT)
      << "the device sees the detached z-buffer after SetRenderTarget";
}

TEST_F(Layer, DefaultStatesAreDirect3Ds) {
  struct Case {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } cases[] = {{D3DRENDERSTATE_CULLMODE, D3DCULL_CCW},         {D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL},
               {D3DRENDERSTATE_AMBIENT, 0},                    {D3DRENDERSTATE_SPECULARENABLE, FALSE},
               {D3DRENDERSTATE_LIGHTING, TRUE},                {D3DRENDERSTATE_ZWRITEENABLE, TRUE},
               {D3DRENDERSTATE_ALPHABLENDENABLE, FALSE},       {D3DRENDERSTATE_ZENABLE, D3DZB_TRUE}};
  for (const Case& c : cases) {
    // Starts from a value that none of the cases expects, so a call that leaves the output
    // untouched fails even where the default is 0.
    DWORD v = 0xdead;
    d.device->GetRenderState(c.state, &v);
    EXPECT_EQ(v, c.value) << "state " << c.state;
  }
  DWORD op = 0;
  d.device->GetTextureStageState(0, D3DTSS_COLOROP, &op);
  EXPECT_EQ(op, static_cast<DWORD>(D3DTOP_MODULATE));
}

TEST_F(Layer, LostSurfacesComeFromTheSeam) {
  // The loss is injected by call name; nothing happens to the surface itself. The test then
  // follows the usual recovery: IsLost reports it, Restore succeeds, and IsLost is clear again.
  seam::FailCall("IDirectDrawSurface7::IsLost", DDERR_SURFACELOST);
  EXPECT_EQ(d.primary->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(d.primary->Restore(), DD_OK);
  EXPECT_EQ(d.primary->IsLost(), DD_OK);
}

TEST_F(Layer, DirectDrawTakesItsSurfacesWithIt) {
  // Deliberately never released here, so the final count of 0 depends on DirectDraw freeing it.
  IDirectDrawSurface7* leftOver = d3dtest::MakeTextureSurface(d.dd, 4, 4, 16, 0xf800, 0x07e0, 0x001f, 0);
  ASSERT_NE(leftOver, nullptr);
  EXPECT_GT(seam::d3d::GetCounts().liveSurfaces, 0u);
  // The tutor's shutdown: the z-buffer is only detached, the back buffer never released.
  d.back->DeleteAttachedSurface(0, d.z);
  d.device->Release();
  d.d3d->Release();
  d.primary->Release();
  // The DirectDraw object goes last, after the device, the Direct3D interface and the primary
  // surface. Its release must free the surfaces that are still alive.
  d.dd->Release();
  // Drops the pointers to released objects, so the fixture's cleanup does not meet them again.
  d = d3dtest::Display{};
  EXPECT_EQ(seam::d3d::GetCounts().liveSurfaces, 0u);
  EXPECT_EQ(seam::TraceOf("d3d").back(), "release DirectDraw");
}

TEST(KitDevice, ListVersionAndProjection) {
  seam::Reset();
  seam::d3d::Card card;
  // The modes are out of order on purpose, and one is 8-bit, so both the sorting and the filtering
  // of the list can be seen.
  card.modes = {{1024, 768, 16}, {640, 480, 32}, {800, 600, 16}, {640, 400, 16}, {640, 480, 8}};
  card.vidMemTotal = 12345678;
  seam::d3d::SetCard(card);
  ASSERT_EQ(EnumerateDevices(nullptr), S_OK);
  DeviceInfo* info = nullptr;
  ASSERT_EQ(SelectDefaultDevice(&info, 0), S_OK);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->driverCaps.dwVidMemTotal, 12345678u);
  EXPECT_EQ(info->deviceGuid, IID_IDirect3DHALDevice);
  EXPECT_TRUE(info->hardware);
  EXPECT_EQ(info->deviceDesc.dwMaxActiveLights, 8u);
  ASSERT_EQ(info->modeCount, 4u) << "8-bit modes are not the device's";
  // Sorted by width, then by height: 640 by 400 comes before 640 by 480, whatever the bit depth.
  const DWORD expected[4][3] = {{640, 400, 16}, {640, 480, 32}, {800, 600, 16}, {1024, 768, 16}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(info->modes[i].dwWidth, expected[i][0]);
    EXPECT_EQ(info->modes[i].dwHeight, expected[i][1]);
    EXPECT_EQ(info->modes[i].ddpfPixelFormat.dwRGBBitCount, expected[i][2]);
  }
  EXPECT_EQ(SelectDefaultDevice(nullptr, 0), E_INVALIDARG);
  FreeDeviceList();
  // With the list freed there is nothing to choose from, and the call reports that instead of
  // returning an old entry.
  EXPECT_EQ(SelectDefaultDevice(&info, 0), D3DENUMERR_NOCOMPATIBLEDEVICES);

  seam::d3d::Card none;
  // A card without display modes leaves no usable hardware device, which has its own result code.
  none.modes.clear();
  seam::d3d::SetCard(none);
  EXPECT_EQ(EnumerateDevices(nullptr), D3DENUMERR_SUGGESTREFRAST);
  // The card still has no modes, so getting a different code here shows that the injected failure
  // decides the result.
  seam::FailCall("EnumerateDevices", D3DENUMERR_ENUMERATIONFAILED);
  EXPECT_EQ(EnumerateDevices(nullptr), D3DENUMERR_ENUMERATIONFAILED);

  DWORD version = 0, platformId = 0;
  // Back to the default card, which reports version 0x700 and platform 2.
  seam::d3d::Reset();
  GetDirectXVersion(&version, &platformId);
  EXPECT_EQ(version, 0x700u);
  EXPECT_EQ(platformId, 2u);
  card = seam::d3d::Card{};
  card.directXVersion = 0x601;
  card.platformId = 1;
  // The second query must follow the new card, so the version may not be remembered from the first
  // call.
  seam::d3d::SetCard(card);
  GetDirectXVersion(&version, &platformId);
  EXPECT_EQ(version, 0x601u);
  EXPECT_EQ(platformId, 1u);

  D3DMATRIX m;
  // The planes are just 0.005 apart. The projection divides by that distance, so nearly equal
  // planes are refused. The next call has sound planes but a zero angle, which is refused as well.
  EXPECT_EQ(MakeProjectionMatrix(m, 0.8f, 0.75f, 10.0f, 10.005f), E_INVALIDARG);
  EXPECT_EQ(MakeProjectionMatrix(m, 0.0f, 0.75f, 10.0f, 100.0f), E_INVALIDARG);
  // Puts the default card back so that later tests do not inherit this one.
  seam::d3d::Reset();
}

}  // namespace
