// The display set-up through the seam's simulated card: the display-mode choice, every
// failing step's text and code, the z-buffer, the projection and the default states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/kit_device.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/winmain.h"
#include "sumroom/shell/shell_globals.h"

namespace {

using Mode = seam::d3d::ModeDesc;
// No window is created here. The handle is a made-up value that goes to CreateDisplay, so these
// tests must not use it as a real window.
const HWND kWindow = reinterpret_cast<HWND>(static_cast<intptr_t>(0x5150));

// Releases in the reverse order of creation: device, Direct3D, surfaces, then DirectDraw. The null
// checks let it follow a set-up that stopped half-way, as the failure tests leave it.
void ReleaseDisplay() {
  // Detaching needs both surfaces, so this has to come before the primary surface is released and
  // g_backBuffer is cleared.
  if (g_zBuffer && g_backBuffer) g_backBuffer->DeleteAttachedSurface(0, g_zBuffer);
  g_zBuffer = nullptr;
  if (g_d3dDevice) g_d3dDevice->Release();
  if (g_direct3D) g_direct3D->Release();
  if (g_primarySurface) g_primarySurface->Release();
  if (g_directDraw) g_directDraw->Release();
  // Cleared pointers make a second call harmless. The table tests rely on this: they call TearDown
  // after each row, and the framework calls it once more at the end.
  g_d3dDevice = nullptr;
  g_direct3D = nullptr;
  g_primarySurface = nullptr;
  g_backBuffer = nullptr;
  g_directDraw = nullptr;
}

// The shell keeps its display objects in globals, so the fixture clears them on both sides of a
// test. The table tests also call SetUp and TearDown by hand for each row, so both must bear being
// called twice in a row.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ResetShellGlobals();
  }
  void TearDown() override {
    // The display objects go first, while the device list and the simulated card they were made
    // from still exist. g_deviceInfo is cleared after the list is freed so that it does not point
    // at a freed entry.
    ReleaseDisplay();
    FreeDeviceList();
    g_deviceInfo = nullptr;
    seam::d3d::Reset();
  }

  // Enumerates the card and points g_deviceInfo at its device, as start-up does.
  void UseCard(const seam::d3d::Card& card) {
    // The card must be in place before the enumeration, which builds the device list from it; the
    // selection then takes its device from that list.
    seam::d3d::SetCard(card);
    ASSERT_EQ(EnumerateDevices(nullptr), S_OK);
    ASSERT_EQ(SelectDefaultDevice(&g_deviceInfo, 0), S_OK);
  }
  // Sets the two properties that the mode choice depends on and leaves the rest of the card at its
  // defaults.
  void UseCard(DWORD videoMemory, std::vector<Mode> modes) {
    seam::d3d::Card card;
    card.vidMemTotal = videoMemory;
    card.modes = std::move(modes);
    UseCard(card);
  }
};

// The lists differ in what is offered at 16 bits. kNo800x600 has that size at 32 bits, which does
// not count. In kOdd800 the 800-wide modes have other heights; kOdd800With600 puts the true
// 800x600 between them. k640x400First puts a lower 640-wide mode ahead of 640x480.
const std::vector<Mode> kStandard = {{640, 480, 16}, {800, 600, 16}, {800, 600, 32}, {1024, 768, 16}};
const std::vector<Mode> kNo800x600 = {{640, 480, 16}, {800, 600, 32}, {1024, 768, 16}};
const std::vector<Mode> kOdd800 = {{640, 480, 16}, {800, 480, 16}, {800, 800, 16}};
const std::vector<Mode> kOdd800With600 = {{800, 480, 16}, {800, 600, 16}, {800, 800, 16}};
const std::vector<Mode> k640x400First = {{640, 400, 16}, {640, 480, 16}, {800, 600, 32}};

// The first fields are the card and the user's wishes, the last four the expected outcome. By the
// rows, displayMode 1 asks for 640 and 2 for 800, while 0 leaves it to the memory; detailLevel 1
// asks for low and 2 for high.
struct ModeCase {
  const char* name;
  DWORD videoMemory;
  int displayMode, detailLevel;
  const std::vector<Mode>* modes;
  int width, height, lowVideoMemory, detail;
};

// The limits are decimal and strict: 13000001 bytes gives 800x600 by itself, 13000000 gives
// 640x480 and sets the low-memory flag. Asking for 800 needs more than 6000000, and high detail at
// 640 more than 7000000. Without an exact 800x600 the last 800-wide mode wins, so kOdd800 gives
// 800x800, but in kOdd800With600 the exact match beats the later 800x800.
const ModeCase kModeCases[] = {
    {"over13M", 13000001, 0, 0, &kStandard, 800, 600, 0, 1},
    {"over13M_lowAsked", 13000001, 0, 1, &kStandard, 800, 600, 0, 0},
    {"over13M_highAsked", 13000001, 0, 2, &kStandard, 800, 600, 0, 1},
    {"exactly13M", 13000000, 0, 0, &kStandard, 640, 480, 1, 0},
    {"exactly13M_mode2", 13000000, 2, 2, &kStandard, 800, 600, 1, 1},
    {"mode1_over13M", 13000001, 1, 0, &kStandard, 640, 480, 0, 1},
    {"mode1_over13M_lowAsked", 13000001, 1, 1, &kStandard, 640, 480, 0, 0},
    {"10M_mode0_highAsked", 10000000, 0, 2, &kStandard, 640, 480, 1, 0},
    {"10M_mode0", 10000000, 0, 0, &kStandard, 640, 480, 1, 0},
    {"10M_mode2", 10000000, 2, 0, &kStandard, 800, 600, 1, 0},
    {"10M_mode2_highAsked", 10000000, 2, 2, &kStandard, 800, 600, 1, 1},
    {"10M_mode2_no800x600", 10000000, 2, 0, &kNo800x600, 640, 480, 1, 1},
    {"10M_mode2_no800x600_lowAsked", 10000000, 2, 1, &kNo800x600, 640, 480, 1, 0},
    {"exactly6M_mode2", 6000000, 2, 2, &kStandard, 640, 480, 1, 0},
    {"over6M_mode2", 6000001, 2, 2, &kStandard, 800, 600, 1, 1},
    {"over6M_mode0", 6000001, 0, 2, &kStandard, 640, 480, 1, 0},
    {"exactly7M_mode1_highAsked", 7000000, 1, 2, &kStandard, 640, 480, 1, 0},
    {"over7M_mode1_highAsked", 7000001, 1, 2, &kStandard, 640, 480, 1, 1},
    {"odd800_over13M", 13000001, 0, 0, &kOdd800, 800, 800, 0, 1},
    {"odd800_over13M_lowAsked", 13000001, 2, 1, &kOdd800, 800, 800, 0, 0},
    {"odd800_exactly13M", 13000000, 0, 0, &kOdd800, 640, 480, 1, 0},
    {"odd800_then600", 13000001, 0, 0, &kOdd800With600, 800, 600, 0, 1},
    {"640x400_first", 13000001, 0, 0, &k640x400First, 640, 400, 0, 1},
    {"640x400_first_10M_mode1", 10000000, 1, 0, &k640x400First, 640, 400, 1, 1},
};

TEST_F(DisplayTest, DisplayModeChoice) {
  for (const ModeCase& c : kModeCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    UseCard(c.videoMemory, *c.modes);
    g_userSettings.displayMode = c.displayMode;
    g_userSettings.detailLevel = c.detailLevel;
    ASSERT_EQ(CreateDisplay(kWindow), DISPLAY_OK) << (g_errorText ? g_errorText : "");
    EXPECT_EQ(g_screenWidth, c.width);
    EXPECT_EQ(g_screenHeight, c.height);
    EXPECT_EQ(g_lowVideoMemory, c.lowVideoMemory);
    EXPECT_EQ(GetModelDetailLevel(), c.detail);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    // Asks the surface itself, since the globals could hold the right size while the mode set was
    // another. The 16-bit check also shows that the 32-bit 800x600 in kStandard was passed over.
    ASSERT_EQ(g_backBuffer->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwWidth, static_cast<DWORD>(c.width)) << "the back buffer has the chosen size";
    EXPECT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 16u);
    TearDown();
  }
}

// Both sizes are on offer, but at 32 bits, so nothing matches and the starting 640x480 at 16 bits
// is tried and refused. The low-memory flag is 1 although 20000000 bytes is above the 13000000
// limit: here it comes from the missing mode.
TEST_F(DisplayTest, NoUsableModeKeeps640x480AndTheCardRefusesIt) {
  UseCard(20000000, {{640, 480, 32}, {800, 600, 32}});
  EXPECT_EQ(CreateDisplay(kWindow), DISPLAY_SETUP_FAILED);
  EXPECT_STREQ(g_errorText, "Error setting Display Mode");
  EXPECT_EQ(g_screenWidth, 640);
  EXPECT_EQ(g_screenHeight, 480);
  EXPECT_EQ(g_lowVideoMemory, 1);
  EXPECT_EQ(GetModelDetailLevel(), 0);
}

// One injected failure: the seam's name for the call, the result it returns, and which call from
// then on fails. The texts are compared to the letter, spelling and double spaces included.
struct FailCase {
  const char* operation;
  HRESULT result;
  int nth;
  int code;
  const char* text;
};

// Code 6 means that DirectDraw could not be created, code 5 that a later step failed. Five
// creation errors have their own text; another, here DDERR_GENERIC, gets the general one.
TEST_F(DisplayTest, CreateDisplayFailures) {
  const FailCase cases[] = {
      {"DirectDrawCreateEx", DDERR_DIRECTDRAWALREADYCREATED, 1, 6, "Direct Draw already created"},
      {"DirectDrawCreateEx", DDERR_INVALIDPARAMS, 1, 6, "DirectDrawCreate has invaild Parameters"},
      {"DirectDrawCreateEx", DDERR_INVALIDDIRECTDRAWGUID, 1, 6, "The globally unique identifier (GUID) is not valid"},
      {"DirectDrawCreateEx", DDERR_NODIRECTDRAWHW, 1, 6, "Hardware-only DirectDraw object creation is not possible"},
      {"DirectDrawCreateEx", DDERR_OUTOFMEMORY, 1, 6, "Out of memory so unable to create Direct Draw"},
      {"DirectDrawCreateEx", DDERR_GENERIC, 1, 6, "DirectDrawCreate failed"},
      {"IDirectDraw7::SetCooperativeLevel", DDERR_GENERIC, 1, 5, "SetCooperativeLevel failed"},
      {"IDirectDraw7::SetDisplayMode", DDERR_INVALIDMODE, 1, 5, "Error setting Display Mode"},
      {"IDirectDraw7::CreateSurface", DDERR_OUTOFVIDEOMEMORY, 1, 5, "CreateSurface failed"},
      {"IDirectDrawSurface7::GetAttachedSurface", DDERR_NOTFOUND, 1, 5, "CreateSurface failed"},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.text);
    SetUp();
    UseCard(seam::d3d::Card{});
    // Armed after UseCard, so that the enumeration cannot use up the failure meant for
    // CreateDisplay.
    seam::FailCall(c.operation, c.result, c.nth);
    EXPECT_EQ(CreateDisplay(kWindow), c.code);
    EXPECT_STREQ(g_errorText, c.text);
    // A refused cooperative level gives code 5 like the later steps, yet the object is dropped as
    // if creation had failed. From SetDisplayMode on it is kept.
    if (c.code == 6 || std::string(c.operation) == "IDirectDraw7::SetCooperativeLevel")
      EXPECT_EQ(g_directDraw, nullptr) << "no DirectDraw object left behind";
    else
      EXPECT_NE(g_directDraw, nullptr) << "kept for shutdown to release";
    TearDown();
  }
}

// Each failure returns 0, so the text is what tells the steps apart. The render target is set
// again after the z-buffer is attached because a Direct3D 7 device does not take up a newly
// attached z-buffer by itself.
TEST_F(DisplayTest, CreateD3DDeviceFailures) {
  const FailCase cases[] = {
      {"IDirectDraw7::QueryInterface", E_NOINTERFACE, 1, 0, "QueryInterface failed"},
      {"IDirect3D7::CreateDevice", D3DERR_INVALID_DEVICE, 1, 0, "Device Creation failed"},
      {"IDirectDraw7::CreateSurface", DDERR_OUTOFVIDEOMEMORY, 1, 0, "DirectDraw does not have enough display memory"},
      {"IDirectDraw7::CreateSurface", DDERR_NOZBUFFERHW, 1, 0, "No hardware support for z-buffers"},
      {"IDirectDraw7::CreateSurface", DDERR_INVALIDCAPS, 1, 0, "Zbuf: Capability bits are incotrrect"},
      {"IDirectDraw7::CreateSurface", DDERR_GENERIC, 1, 0, "Unable to create  zbuffer"},
      {"IDirectDrawSurface7::AddAttachedSurface", DDERR_CANNOTATTACHSURFACE, 1, 0,
       "Could not attach Zbuffer to render surface"},
      {"IDirect3DDevice7::SetRenderTarget", DDERR_GENERIC, 1, 0, "Failed after attaching zbuffer!"},
      {"IDirect3DDevice7::SetViewport", DDERR_INVALIDPARAMS, 1, 0, "Viewport settings failed"},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.text);
    SetUp();
    UseCard(seam::d3d::Card{});
    ASSERT_EQ(CreateDisplay(kWindow), DISPLAY_OK);
    // Counting starts here. CreateDisplay has already made its surfaces, so the first
    // CreateSurface to fail is the one for the z-buffer.
    seam::FailCall(c.operation, c.result, c.nth);
    EXPECT_EQ(CreateD3DDevice(), c.code);
    EXPECT_STREQ(g_errorText, c.text);
    TearDown();
  }
}

// Deeper formats are no substitute: with 24 and 32 bits on offer the search ends without a match,
// and the general z-buffer text is given.
TEST_F(DisplayTest, ZBufferNeedsA16BitFormat) {
  seam::d3d::Card card;
  card.zBufferDepths = {24, 32};
  UseCard(card);
  ASSERT_EQ(CreateDisplay(kWindow), DISPLAY_OK);
  EXPECT_EQ(CreateD3DDevice(), 0);
  EXPECT_STREQ(g_errorText, "Unable to create  zbuffer");
  EXPECT_EQ(g_zBuffer, nullptr);
}

// The second argument is both the request and the result. While nothing matches, its dwSize stays
// 0; a match overwrites it and returns CANCEL, which ends the enumeration.
TEST_F(DisplayTest, ZBufferFormatCallbackTakesTheFirstOfTheWantedDepth) {
  DDPIXELFORMAT wanted{};
  wanted.dwFlags = DDPF_ZBUFFER;
  wanted.dwZBufferBitDepth = 16;
  // After the flags and the four-character code come the depth, the stencil depth and the z mask,
  // which share their places with the colour fields.
  DDPIXELFORMAT offered24{sizeof(DDPIXELFORMAT), DDPF_ZBUFFER, 0, {24}, {0}, {0xffffff}, {0}, {0}};
  DDPIXELFORMAT offered16{sizeof(DDPIXELFORMAT), DDPF_ZBUFFER, 0, {16}, {0}, {0xffff}, {0}, {0}};
  EXPECT_EQ(ZBufferFormatCallback(&offered24, &wanted), D3DENUMRET_OK);
  EXPECT_EQ(wanted.dwSize, 0u);
  EXPECT_EQ(ZBufferFormatCallback(&offered16, &wanted), D3DENUMRET_CANCEL);
  EXPECT_EQ(std::memcmp(&wanted, &offered16, sizeof wanted), 0) << "the whole format is copied";
}

TEST_F(DisplayTest, DeviceZBufferProjectionAndDefaultStates) {
  UseCard(seam::d3d::Card{});
  ASSERT_EQ(CreateDisplay(kWindow), DISPLAY_OK);
  ASSERT_EQ(CreateD3DDevice(), 1) << g_errorText;
  SetDefaultRenderStates();
  EXPECT_EQ(g_errorText, nullptr);

  EXPECT_EQ(g_zBufferMemoryCaps, static_cast<DWORD>(DDSCAPS_VIDEOMEMORY)) << "hardware device";
  // GetAttachedSurface adds a reference, which is why the surface is released again after the
  // comparison.
  DDSCAPS2 zCaps{DDSCAPS_ZBUFFER, 0, 0, 0};
  IDirectDrawSurface7* attached = nullptr;
  ASSERT_EQ(g_backBuffer->GetAttachedSurface(&zCaps, &attached), DD_OK);
  EXPECT_EQ(attached, g_zBuffer);
  attached->Release();
  DDSURFACEDESC2 z{};
  z.dwSize = sizeof z;
  g_zBuffer->GetSurfaceDesc(&z);
  EXPECT_EQ(z.ddpfPixelFormat.dwZBufferBitDepth, 16u);
  EXPECT_EQ(z.dwWidth, 800u);
  EXPECT_TRUE(z.ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY);

  D3DVIEWPORT7 vp{};
  g_d3dDevice->GetViewport(&vp);
  EXPECT_EQ(vp.dwWidth, 800u);
  EXPECT_EQ(vp.dwHeight, 600u);
  EXPECT_EQ(vp.dvMaxZ, 1.0f);

  D3DMATRIX p{};
  ASSERT_EQ(g_d3dDevice->GetTransform(D3DTRANSFORMSTATE_PROJECTION, &p), D3D_OK);
  const float* m = &p._11;
  // Row by row, a left-handed perspective matrix. 1.7739168 / 2.3652224 is 0.75, the 600:800
  // screen shape. 1.001001 is 10000 / 9990 and -10.01001 is -10 times that, so depth 10 maps to 0
  // and depth 10000 to 1.
  const float expected[16] = {1.7739168f, 0, 0, 0, 0, 2.3652224f, 0, 0, 0, 0, 1.001001f, 1, 0, 0, -10.01001f, 0};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-5) << "element " << i;

  DWORD v = 0;
  g_d3dDevice->GetRenderState(D3DRENDERSTATE_LIGHTING, &v);
  EXPECT_EQ(v, static_cast<DWORD>(FALSE));
  g_d3dDevice->GetRenderState(D3DRENDERSTATE_ZENABLE, &v);
  EXPECT_EQ(v, static_cast<DWORD>(D3DZB_TRUE));
  g_d3dDevice->GetRenderState(D3DRENDERSTATE_DITHERENABLE, &v);
  EXPECT_EQ(v, static_cast<DWORD>(TRUE));
  g_d3dDevice->GetTextureStageState(0, D3DTSS_MINFILTER, &v);
  EXPECT_EQ(v, static_cast<DWORD>(D3DTFN_LINEAR));
  g_d3dDevice->GetTextureStageState(0, D3DTSS_MAGFILTER, &v);
  EXPECT_EQ(v, static_cast<DWORD>(D3DTFG_LINEAR));

  EXPECT_EQ(g_ambientOnly, 0) << "capability rule applied";
  EXPECT_EQ(g_maxActiveLights, 8u);
}

// Software rasterisers cannot use a z-buffer in video memory, so the device kind decides the
// placement. Both the stored flag and the surface's own caps are checked.
TEST_F(DisplayTest, SoftwareDeviceKeepsTheZBufferInSystemMemory) {
  seam::d3d::Card card;
  card.deviceKind = IID_IDirect3DRGBDevice;
  UseCard(card);
  ASSERT_EQ(CreateDisplay(kWindow), DISPLAY_OK);
  ASSERT_EQ(CreateD3DDevice(), 1) << g_errorText;
  EXPECT_EQ(g_zBufferMemoryCaps, static_cast<DWORD>(DDSCAPS_SYSTEMMEMORY));
  DDSURFACEDESC2 z{};
  z.dwSize = sizeof z;
  g_zBuffer->GetSurfaceDesc(&z);
  EXPECT_TRUE(z.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY);
}

}  // namespace
