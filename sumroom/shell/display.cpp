// The display and 3D device (display.h).
#include "sumroom/shell/display.h"

#include "platform/kit/kit_device.h"
#include "platform/kit/kit_projection.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/winmain.h"

namespace {

constexpr float PROJECTION_FOV    = 0.8f;
constexpr float PROJECTION_ASPECT = 0.75f;  // serves both display sizes
constexpr float PROJECTION_NEAR   = 10.0f;
constexpr float PROJECTION_FAR    = 10000.0f;

struct ResultText {
  HRESULT     result;
  const char* text;
};

const ResultText kDirectDrawCreateTexts[] = {
    {DDERR_DIRECTDRAWALREADYCREATED, "Direct Draw already created"},
    {DDERR_INVALIDPARAMS, "DirectDrawCreate has invaild Parameters"},
    {DDERR_INVALIDDIRECTDRAWGUID, "The globally unique identifier (GUID) is not valid"},
    {DDERR_NODIRECTDRAWHW, "Hardware-only DirectDraw object creation is not possible"},
    {DDERR_OUTOFMEMORY, "Out of memory so unable to create Direct Draw"},
};
const char* const kDirectDrawCreateOther = "DirectDrawCreate failed";

const ResultText kZBufferCreateTexts[] = {
    {DDERR_OUTOFVIDEOMEMORY, "DirectDraw does not have enough display memory"},
    {DDERR_NOZBUFFERHW, "No hardware support for z-buffers"},
    {DDERR_INVALIDCAPS, "Zbuf: Capability bits are incotrrect"},
};
const char* const kZBufferFailed = "Unable to create  zbuffer";

// N follows from the table passed in, and a result without a row gets the caller's fallback. The
// rows point at string literals, so g_errorText can keep the pointer for the whole run.
template <size_t N>
const char* TextOf(const ResultText (&table)[N], HRESULT result, const char* other) {
  for (const ResultText& row : table)
    if (row.result == result) return row.text;
  return other;
}

// Detail level 1 gives 0; any other setting gives 1.
int DetailHighUnlessLowAsked() { return g_userSettings.detailLevel == 1 ? 0 : 1; }

// Only records the choice. The screen changes later, when CreateDisplay passes the stored width
// and height to SetDisplayMode.
void TakeMode(const DDSURFACEDESC2& mode, int lowVideoMemory, int detail) {
  g_screenWidth = static_cast<int>(mode.dwWidth);
  g_screenHeight = static_cast<int>(mode.dwHeight);
  g_lowVideoMemory = lowVideoMemory;
  SetModelDetailLevel(detail);
}

bool Is16Bit(const DDSURFACEDESC2& mode) { return mode.ddpfPixelFormat.dwRGBBitCount == DISPLAY_BITS_PER_PIXEL; }

}  // namespace

// Weighs the device's mode list against video memory and the user's settings. If no mode fits,
// screen size, memory flag and detail keep the values they had, and CreateDisplay goes on with
// those.
void ChooseDisplayMode() {
  if (!g_deviceInfo || !g_deviceInfo->modes) return;
  const DWORD videoMemory = g_deviceInfo->driverCaps.dwVidMemTotal;
  const DDSURFACEDESC2* modes = g_deviceInfo->modes;
  const DWORD count = g_deviceInfo->modeCount;
  const int displayMode = g_userSettings.displayMode;
  const int detailLevel = g_userSettings.detailLevel;

  // First scan: 800 wide. An 800-wide mode of another height is provisional; a later
  // 800 x 600 stops the scan, a later 800-wide one replaces it.
  bool taken = false;
  // A displayMode of 1 skips the 800-wide scan, so the 640-wide one decides however much memory
  // there is.
  if (displayMode != 1) {
    for (DWORD i = 0; i < count; ++i) {
      const DDSURFACEDESC2& m = modes[i];
      if (m.dwWidth != 800 || !Is16Bit(m)) continue;
      if (m.dwHeight == 600) {
        if (videoMemory > VIDEO_MEMORY_HIGH) {
          TakeMode(m, 0, DetailHighUnlessLowAsked());
          taken = true;
          break;
        }
        // At VIDEO_MEMORY_HIGH or less, 800 x 600 must be asked for with displayMode 2, and high
        // detail with detailLevel 2.
        if (videoMemory > VIDEO_MEMORY_800_LOW && displayMode == 2) {
          TakeMode(m, 1, detailLevel == 2 ? 1 : 0);
          taken = true;
          break;
        }
      } else if (videoMemory > VIDEO_MEMORY_HIGH) {
        TakeMode(m, 0, DetailHighUnlessLowAsked());
        taken = true;
      }
    }
  }
  if (taken) return;

  // Second scan: the first 640-wide mode, whatever its height.
  for (DWORD i = 0; i < count; ++i) {
    const DDSURFACEDESC2& m = modes[i];
    if (m.dwWidth != 640 || !Is16Bit(m)) continue;
    // Above VIDEO_MEMORY_HIGH only detailLevel 1 lowers the detail. Above VIDEO_MEMORY_MEDIUM a
    // displayMode of 0 lowers it as well, and with less memory it is low whatever was asked.
    if (videoMemory > VIDEO_MEMORY_HIGH)
      TakeMode(m, 0, DetailHighUnlessLowAsked());
    else if (videoMemory > VIDEO_MEMORY_MEDIUM)
      TakeMode(m, 1, (detailLevel == 1 || displayMode == 0) ? 0 : 1);
    else
      TakeMode(m, 1, 0);
    return;
  }
}

// Each step needs the one before: DirectDraw object, cooperative level, display mode, then the
// primary surface with its back buffer. Every failure sets g_errorText. A refused cooperative
// level releases the DirectDraw object here; later failures leave what was made so far in the
// globals.
int CreateDisplay(HWND window) {
  if (!g_deviceInfo) {
    g_errorText = kDirectDrawCreateOther;
    return DISPLAY_DIRECTDRAW_FAILED;
  }
  const GUID& device = g_deviceInfo->deviceGuid;
  // Hardware devices take their z-buffer from video memory, other devices from system memory.
  // CreateZBuffer adds this flag to its surface request.
  g_zBufferMemoryCaps = (device == IID_IDirect3DHALDevice || device == IID_IDirect3DTnLHalDevice)
                            ? DDSCAPS_VIDEOMEMORY
                            : DDSCAPS_SYSTEMMEMORY;

  HRESULT hr = DirectDrawCreateEx(g_deviceInfo->driverGuidPtr, reinterpret_cast<void**>(&g_directDraw),
                                  IID_IDirectDraw7, nullptr);
  if (hr != DD_OK) {
    g_directDraw = nullptr;
    g_errorText = TextOf(kDirectDrawCreateTexts, hr, kDirectDrawCreateOther);
    return DISPLAY_DIRECTDRAW_FAILED;
  }

  // Has to come before SetDisplayMode, which reads the size stored here.
  ChooseDisplayMode();

  // DirectDraw refuses to create surfaces until a cooperative level is set.
  if (g_directDraw->SetCooperativeLevel(window, DISPLAY_COOPERATIVE_FLAGS) != DD_OK) {
    g_errorText = "SetCooperativeLevel failed";
    g_directDraw->Release();
    g_directDraw = nullptr;
    return DISPLAY_SETUP_FAILED;
  }
  if (FAILED(g_directDraw->SetDisplayMode(static_cast<DWORD>(g_screenWidth), static_cast<DWORD>(g_screenHeight),
                                          DISPLAY_BITS_PER_PIXEL, 0, 0))) {
    g_errorText = "Error setting Display Mode";
    return DISPLAY_SETUP_FAILED;
  }

  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(DDSURFACEDESC2);
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  // One back buffer makes a flipping chain of two surfaces, and the 3DDEVICE flag lets Direct3D
  // render to them.
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
  desc.dwBackBufferCount = 1;
  if (g_directDraw->CreateSurface(&desc, &g_primarySurface, nullptr) != DD_OK) {
    g_primarySurface = nullptr;
    g_errorText = "CreateSurface failed";
    return DISPLAY_SETUP_FAILED;
  }
  DDSCAPS2 backCaps{};
  // The back buffer was created along with the primary surface, so it is fetched, not made. The
  // pointer received holds a reference of its own.
  backCaps.dwCaps = DDSCAPS_BACKBUFFER;
  if (g_primarySurface->GetAttachedSurface(&backCaps, &g_backBuffer) != DD_OK) {
    g_backBuffer = nullptr;
    g_errorText = "CreateSurface failed";
    return DISPLAY_SETUP_FAILED;
  }
  return DISPLAY_OK;
}

// Runs after CreateDisplay, whose DirectDraw object and back buffer it needs. Returns 1, or 0 with
// g_errorText set.
int CreateD3DDevice() {
  if (!g_directDraw || !g_backBuffer || !g_deviceInfo) {
    g_errorText = "QueryInterface failed";
    return 0;
  }
  if (FAILED(g_directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&g_direct3D)))) {
    g_direct3D = nullptr;
    g_errorText = "QueryInterface failed";
    return 0;
  }
  if (FAILED(g_direct3D->CreateDevice(g_deviceInfo->deviceGuid, g_backBuffer, &g_d3dDevice))) {
    g_d3dDevice = nullptr;
    g_errorText = "Device Creation failed";
    return 0;
  }
  // CreateZBuffer has set its own error text, so nothing is added here.
  if (CreateZBuffer() != 1) return 0;

  SetLightCapabilities(g_deviceInfo->deviceDesc, g_userSettings.lightsOff);

  D3DVIEWPORT7 viewport{0, 0, static_cast<DWORD>(g_screenWidth), static_cast<DWORD>(g_screenHeight), 0.0f, 1.0f};
  if (g_d3dDevice->SetViewport(&viewport) != D3D_OK) {
    g_errorText = "Viewport settings failed";
    return 0;
  }

  D3DMATRIX projection;
  MakeProjectionMatrix(projection, PROJECTION_FOV, PROJECTION_ASPECT, PROJECTION_NEAR, PROJECTION_FAR);
  g_d3dDevice->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
  // Direct3D 7 starts with lighting on, so it must be turned off explicitly.
  g_d3dDevice->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
  return 1;
}

// Called for the depth formats the device offers. The wanted format is both question and answer:
// its bit depth is compared, and a match overwrites it whole, which makes dwSize non-zero for
// CreateZBuffer to test. CANCEL ends the enumeration, so the first match stands.
HRESULT ZBufferFormatCallback(DDPIXELFORMAT* offered, void* wanted) {
  auto* want = static_cast<DDPIXELFORMAT*>(wanted);
  if (!offered || !want) return D3DENUMRET_OK;
  if (offered->dwZBufferBitDepth == want->dwZBufferBitDepth) {
    *want = *offered;
    return D3DENUMRET_CANCEL;
  }
  return D3DENUMRET_OK;
}

int CreateZBuffer() {
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(DDSURFACEDESC2);
  g_backBuffer->GetSurfaceDesc(&desc);

  // The back buffer's size and depth, as a z-buffer in the device's memory.
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  desc.ddsCaps.dwCaps = g_zBufferMemoryCaps | DDSCAPS_ZBUFFER;
  desc.ddpfPixelFormat.dwSize = 0;  // no format found yet
  desc.ddpfPixelFormat.dwFlags = DDPF_ZBUFFER;

  const GUID& device = g_deviceInfo->deviceGuid;
  // In DDPIXELFORMAT the z depth shares its storage with the RGB bit count, so the value copied
  // from the back buffer is already the wanted depth: a 16-bit back buffer asks for a 16-bit
  // z-buffer.
  g_direct3D->EnumZBufferFormats(device, ZBufferFormatCallback, &desc.ddpfPixelFormat);
  // A dwSize still at 0 means nothing matched, and a depth of 16 gets a second try. On a 16-bit
  // back buffer that repeats the same request.
  if (desc.ddpfPixelFormat.dwSize == 0) {
    desc.ddpfPixelFormat.dwZBufferBitDepth = 16;
    g_direct3D->EnumZBufferFormats(device, ZBufferFormatCallback, &desc.ddpfPixelFormat);
  }
  if (desc.ddpfPixelFormat.dwSize == 0) {
    g_errorText = kZBufferFailed;
    return 0;
  }

  // A null surface detaches everything attached, making room for the new z-buffer. The result is
  // ignored, so having nothing to detach does not stop the set-up.
  g_backBuffer->DeleteAttachedSurface(0, nullptr);
  HRESULT hr = g_directDraw->CreateSurface(&desc, &g_zBuffer, nullptr);
  if (FAILED(hr)) {
    g_zBuffer = nullptr;
    g_errorText = TextOf(kZBufferCreateTexts, hr, kZBufferFailed);
    return 0;
  }
  if (FAILED(g_backBuffer->AddAttachedSurface(g_zBuffer))) {
    g_errorText = "Could not attach Zbuffer to render surface";
    return 0;
  }
  // The device only sees the new z-buffer once its render target is set again.
  if (FAILED(g_d3dDevice->SetRenderTarget(g_backBuffer, 0))) {
    g_errorText = "Failed after attaching zbuffer!";
    return 0;
  }
  return 1;
}

// Has an effect only once CreateD3DDevice has made the device. Linear filtering is set for texture
// stage 0 alone.
void SetDefaultRenderStates() {
  if (!g_d3dDevice) return;
  g_d3dDevice->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
  g_d3dDevice->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
  g_d3dDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
  g_d3dDevice->SetRenderState(D3DRENDERSTATE_DITHERENABLE, TRUE);
}
