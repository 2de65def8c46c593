// The model kit's device list: the display driver and 3D device the tutor runs on, with
// their capabilities and display modes. Start-up enumerates and picks; shutdown frees.
#pragma once

#include "platform/d3d/d3d.h"
#include "platform/d3d/ddraw.h"

// Results of EnumerateDevices and SelectDefaultDevice besides S_OK and E_INVALIDARG.
constexpr HRESULT D3DENUMERR_NODIRECTDRAW          = static_cast<HRESULT>(0x81000001u);
constexpr HRESULT D3DENUMERR_ENUMERATIONFAILED     = static_cast<HRESULT>(0x81000002u);
constexpr HRESULT D3DENUMERR_SUGGESTREFRAST        = static_cast<HRESULT>(0x81000003u);
constexpr HRESULT D3DENUMERR_NOCOMPATIBLEDEVICES   = static_cast<HRESULT>(0x81000004u);

// One driver/device pair of the list. A plain record: callers may zero-fill their own.
struct DeviceInfo {
  char driverName[40];
  char deviceName[40];
  GUID driverGuid;
  GUID* driverGuidPtr;         // null for the primary display driver (DirectDrawCreateEx's argument)
  GUID deviceGuid;             // IID_IDirect3DHALDevice, ...
  BOOL hardware;               // a HAL or T&L HAL device
  DDCAPS driverCaps;           // dwVidMemTotal: bytes of video memory
  D3DDEVICEDESC7 deviceDesc;   // dwMaxActiveLights, dwVertexProcessingCaps
  DDSURFACEDESC2* modes;       // the modes the device renders in, ascending by width, height, bits
  DWORD modeCount;
  DWORD currentMode;           // index into modes
};

// Confirms a device for the list; null takes every device.
using DeviceConfirmCallback = BOOL (*)(DDCAPS* driverCaps, D3DDEVICEDESC7* deviceDesc);

// Builds the list. S_OK; D3DENUMERR_ENUMERATIONFAILED when the drivers could not be
// walked; D3DENUMERR_SUGGESTREFRAST when no device qualified.
HRESULT EnumerateDevices(DeviceConfirmCallback confirm);
// Points *info at the best device of the list (hardware first). flags 0: any device.
// E_INVALIDARG for a null info; D3DENUMERR_NOCOMPATIBLEDEVICES when none suits.
HRESULT SelectDefaultDevice(DeviceInfo** info, DWORD flags);
// Frees the list; records handed out before stop being valid.
void FreeDeviceList();
