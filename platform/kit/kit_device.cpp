// The device list (kit_device.h), built from what the display driver reports.
#include "platform/kit/kit_device.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/d3d/d3d_hooks.h"
#include "platform/d3d/d3d_internal.h"
#include "platform/win32/layer.h"

namespace {

namespace hooks = platform::d3d::hooks;

// Owns the modes that info.modes points into. The vector must not grow once that pointer is set,
// or the pointer would dangle.
struct DeviceEntry {
  DeviceInfo info{};
  std::vector<DDSURFACEDESC2> modes;
};

// Entries keep their addresses while the list lives: SelectDefaultDevice hands them out.
std::vector<std::unique_ptr<DeviceEntry>>& deviceList() {
  static std::vector<std::unique_ptr<DeviceEntry>> list;
  return list;
}

DDSURFACEDESC2 modeDesc(const hooks::ModeDesc& m) {
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof(DDSURFACEDESC2);
  d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH;
  d.dwWidth = m.width;
  d.dwHeight = m.height;
  // Bytes per row with no padding: 640 pixels at 16 bits give 640 * 2 = 1280.
  d.lPitch = static_cast<LONG>(m.width * (m.bitsPerPixel / 8));
  d.ddpfPixelFormat = platform::d3d::DisplayFormat(m.bitsPerPixel);
  d.ddpfPixelFormat.dwRGBBitCount = m.bitsPerPixel;
  return d;
}

bool hardwareKind(const GUID& kind) { return kind == IID_IDirect3DHALDevice || kind == IID_IDirect3DTnLHalDevice; }

void copyName(char (&out)[40], const char* text) {
  // strncpy writes no terminator when the text fills the space, so the last byte is set by hand;
  // longer names are cut to 39 characters.
  std::strncpy(out, text, sizeof out - 1);
  out[sizeof out - 1] = '\0';
}

}  // namespace

// Rebuilds the list with at most one entry, for the current card. The old list is freed before
// anything can fail, so pointers from an earlier SelectDefaultDevice are dead whatever this
// returns.
HRESULT EnumerateDevices(DeviceConfirmCallback confirm) {
  FreeDeviceList();
  if (auto f = platform::TakeFault("EnumerateDevices")) return *f;
  const hooks::Card& card = hooks::CurrentCard();

  auto entry = std::make_unique<DeviceEntry>();
  DeviceInfo& info = entry->info;
  copyName(info.driverName, "Primary Display Driver");
  copyName(info.deviceName, hardwareKind(card.deviceKind) ? "Direct3D HAL" : "RGB Emulation");
  info.driverGuid = platform::d3d::kDriverGuid;
  info.driverGuidPtr = nullptr;  // the primary display driver
  info.deviceGuid = card.deviceKind;
  info.hardware = hardwareKind(card.deviceKind) ? TRUE : FALSE;
  info.driverCaps.dwSize = sizeof(DDCAPS);
  info.driverCaps.dwVidMemTotal = card.vidMemTotal;
  info.driverCaps.dwVidMemFree = card.vidMemTotal;
  D3DDEVICEDESC7& d = info.deviceDesc;
  d.dwDevCaps = info.hardware ? D3DDEVCAPS_HWRASTERIZATION : 0;
  if (card.deviceKind == IID_IDirect3DTnLHalDevice) d.dwDevCaps |= D3DDEVCAPS_HWTRANSFORMANDLIGHT;
  d.dwDeviceRenderBitDepth = DDBD_16 | DDBD_32;
  d.dwMaxActiveLights = card.maxActiveLights;
  d.dwVertexProcessingCaps = card.vertexProcessingCaps;
  d.deviceGUID = card.deviceKind;
  d.wMaxTextureBlendStages = d.wMaxSimultaneousTextures = 1;
  d.dwMinTextureWidth = d.dwMinTextureHeight = 1;
  d.dwMaxTextureWidth = d.dwMaxTextureHeight = 2048;

  // The device renders in 16 and 32 bits; modes of other depths are not its modes.
  std::vector<hooks::ModeDesc> modes;
  for (const hooks::ModeDesc& m : card.modes)
    if (m.bitsPerPixel == 16 || m.bitsPerPixel == 32) modes.push_back(m);
  // Gives the ascending order the header promises: 640x480x16, then 640x480x32, then 800x600x16.
  std::stable_sort(modes.begin(), modes.end(), [](const hooks::ModeDesc& a, const hooks::ModeDesc& b) {
    if (a.width != b.width) return a.width < b.width;
    if (a.height != b.height) return a.height < b.height;
    return a.bitsPerPixel < b.bitsPerPixel;
  });
  for (const hooks::ModeDesc& m : modes) entry->modes.push_back(modeDesc(m));

  // The callback gets pointers into the entry itself, so whatever it changes there stays in the
  // record. It runs before the mode fields of info are filled in.
  const bool confirmed = !confirm || confirm(&info.driverCaps, &info.deviceDesc);
  // Returning here destroys the entry along with its modes and leaves the list empty.
  if (!confirmed || entry->modes.empty()) return D3DENUMERR_SUGGESTREFRAST;
  // Taken after the last push_back, when the array no longer moves. Moving the unique_ptr into the
  // list below leaves the DeviceEntry where it is, so the pointer holds.
  info.modes = entry->modes.data();
  info.modeCount = static_cast<DWORD>(entry->modes.size());
  // Index 0, the smallest mode, stands unless 640x480 at 16 bits is found; among duplicates of
  // that mode the last one wins.
  info.currentMode = 0;
  for (DWORD i = 0; i < info.modeCount; ++i)
    if (info.modes[i].dwWidth == 640 && info.modes[i].dwHeight == 480 && info.modes[i].ddpfPixelFormat.dwRGBBitCount == 16)
      info.currentMode = i;
  deviceList().push_back(std::move(entry));
  return S_OK;
}

// *info is written only on success and points into the list, which keeps ownership; the caller
// must not free it.
HRESULT SelectDefaultDevice(DeviceInfo** info, DWORD) {
  if (!info) return E_INVALIDARG;
  if (auto f = platform::TakeFault("SelectDefaultDevice")) return *f;
  auto& list = deviceList();
  if (list.empty()) return D3DENUMERR_NOCOMPATIBLEDEVICES;
  // Hardware first, then whatever the driver offers.
  auto best = std::find_if(list.begin(), list.end(), [](const auto& e) { return e->info.hardware; });
  // With no hardware device, the first entry of the list is taken.
  if (best == list.end()) best = list.begin();
  *info = &(*best)->info;
  return S_OK;
}

void FreeDeviceList() { deviceList().clear(); }
