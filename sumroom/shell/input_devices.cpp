#include "sumroom/shell/input_devices.h"

#include <cstring>

#include "platform/win32/windows.h"
#include "sumroom/shell/app_state.h"

namespace {

constexpr DWORD KEYBOARD_COOPERATIVE = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_NOWINKEY;  // 0x16
constexpr DWORD MOUSE_COOPERATIVE    = DISCL_EXCLUSIVE | DISCL_FOREGROUND;                      // 0x05

// A failing set-up step releases its device and clears the pointer, so that shutdown
// never releases it a second time.
void releaseDevice(IDirectInputDevice7*& device) {
  if (!device) return;
  device->Release();
  device = nullptr;
}

bool isDown(int dik) { return (g_keyState[dik] & 0x80) != 0; }

}  // namespace

int CreateInputDevices(HINSTANCE instance) {
  if (FAILED(DirectInputCreateA(instance, DIRECTINPUT_VERSION, &g_directInput, nullptr))) return 0;
  if (FAILED(g_directInput->CreateDevice(GUID_SysKeyboard, &g_keyboardDevice, nullptr))) return 0;
  if (FAILED(g_directInput->CreateDevice(GUID_SysMouse, &g_mouseDevice, nullptr))) return 0;
  if (FAILED(g_keyboardDevice->SetDataFormat(&c_dfDIKeyboard))) {
    releaseDevice(g_keyboardDevice);
    return 0;
  }
  if (FAILED(g_mouseDevice->SetDataFormat(&c_dfDIMouse))) {
    releaseDevice(g_mouseDevice);
    return 0;
  }
  if (FAILED(g_keyboardDevice->SetCooperativeLevel(g_mainWindow, KEYBOARD_COOPERATIVE))) {
    releaseDevice(g_keyboardDevice);
    return 0;
  }
  if (FAILED(g_mouseDevice->SetCooperativeLevel(g_mainWindow, MOUSE_COOPERATIVE))) {
    releaseDevice(g_mouseDevice);
    return 0;
  }
  if (FAILED(g_keyboardDevice->Acquire())) {
    releaseDevice(g_keyboardDevice);
    return 0;
  }
  g_mouseEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (!g_mouseEvent) return 0;
  if (FAILED(g_mouseDevice->SetEventNotification(g_mouseEvent))) return 0;
  DIPROPDWORD buffer{};
  buffer.diph.dwSize = sizeof(DIPROPDWORD);
  buffer.diph.dwHeaderSize = sizeof(DIPROPHEADER);
  buffer.diph.dwObj = 0;
  buffer.diph.dwHow = DIPH_DEVICE;
  buffer.dwData = MOUSE_BUFFER_RECORDS;
  if (FAILED(g_mouseDevice->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph))) return 0;
  if (FAILED(g_mouseDevice->Acquire())) {
    releaseDevice(g_mouseDevice);
    return 0;
  }
  return 1;
}

int ProcessInput(int) {
  if (!g_mouseDevice) return 0;

  // Mouse: read, re-acquiring once after a failed read; an overflow reads again.
  DIDEVICEOBJECTDATA mouseData[MOUSE_BUFFER_RECORDS];
  std::memset(mouseData, 0, sizeof mouseData);
  DWORD count = 0;
  HRESULT hr = DIERR_INPUTLOST;
  while (hr != DI_OK) {
    count = MOUSE_BUFFER_RECORDS;
    hr = g_mouseDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), mouseData, &count, 0);
    if (hr != DI_OK) {
      hr = g_mouseDevice->Acquire();
      if (hr != DI_OK) return hr;
      count = MOUSE_BUFFER_RECORDS;
      hr = g_mouseDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), mouseData, &count, 0);
      if (FAILED(hr)) return hr;
    }
  }

  // Keyboard: a lost keyboard is re-acquired and read once more; other failures keep the
  // previous state.
  if (g_keyboardDevice) {
    hr = g_keyboardDevice->GetDeviceState(sizeof g_keyState, g_keyState);
    if (hr == DIERR_INPUTLOST && g_keyboardDevice->Acquire() == DI_OK)
      g_keyboardDevice->GetDeviceState(sizeof g_keyState, g_keyState);
  }

  if (isDown(DIK_ESCAPE)) PostMessage(g_mainWindow, WM_CLOSE, 0, 0);
  return 0;
}

void ReleaseInputDevices() {
  if (g_keyboardDevice) {
    g_keyboardDevice->Unacquire();
    releaseDevice(g_keyboardDevice);
  }
  if (g_mouseDevice) {
    g_mouseDevice->Unacquire();
    releaseDevice(g_mouseDevice);
  }
  if (g_directInput) {
    g_directInput->Release();
    g_directInput = nullptr;
  }
}
