#include "sumroom/shell/input_devices.h"

#include <cstdint>
#include <cstring>

#include "platform/win32/timers.h"
#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/pending_camera.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/key_dispatch.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/timers.h"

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

  // Mouse: read, re-acquiring once after a failed read. An overflow is a good read: the
  // full buffer kept its oldest events, and the pass goes on with them.
  DIDEVICEOBJECTDATA mouseData[MOUSE_BUFFER_RECORDS];
  std::memset(mouseData, 0, sizeof mouseData);
  DWORD count = MOUSE_BUFFER_RECORDS;
  HRESULT hr = g_mouseDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), mouseData, &count, 0);
  if (FAILED(hr)) {
    hr = g_mouseDevice->Acquire();
    if (hr != DI_OK) return hr;
    count = MOUSE_BUFFER_RECORDS;
    hr = g_mouseDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), mouseData, &count, 0);
    if (FAILED(hr)) return hr;
  }

  // Keyboard: a lost keyboard is re-acquired and read once more. A pass whose read failed
  // sees no key down, so that a key held when the read began to fail stops acting.
  if (g_keyboardDevice) {
    hr = g_keyboardDevice->GetDeviceState(sizeof g_keyState, g_keyState);
    if (hr == DIERR_INPUTLOST && g_keyboardDevice->Acquire() == DI_OK)
      hr = g_keyboardDevice->GetDeviceState(sizeof g_keyState, g_keyState);
    if (FAILED(hr)) std::memset(g_keyState, 0, sizeof g_keyState);
  }

  if (isDown(DIK_ESCAPE)) PostMessage(g_mainWindow, WM_CLOSE, 0, 0);
  if (GetAppState() == APP_STATE_LOADING) return 0;
  DispatchFunctionKeys();
  // An F key may just have ended the intro; the state is read again.
  if (GetAppState() == APP_STATE_INTRO) return 0;
  DispatchTopicKeys();
  ProcessMouseEvents(mouseData, count);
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

// The mouse step.

namespace {

// The cursor stops at its limits after every event.
int clampCursor(long long v, int lo, int hi) {
  if (v > hi) return hi;
  if (v < lo) return lo;
  return static_cast<int>(v);
}

// Look mode uses only whether a motion makes its running sum grow or shrink; the sums wrap
// rather than overflow.
int lookStep(int& sum, int delta) {
  sum = static_cast<int>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(delta));
  return delta < 0 ? -1 : delta > 0 ? 1 : 0;
}

void applyMotion(DWORD offset, int delta) {
  if (g_mouseMode == MOUSE_MODE_LOOK) {
    const int dir = lookStep(offset == DIMOFS_X ? g_mouseLookX : g_mouseLookY, delta);
    if (!g_camera || dir == 0) return;
    if (offset == DIMOFS_X) g_camera->AddTurnRate(dir < 0 ? 1.0f : -1.0f);
    else g_camera->SetPitchRate(dir < 0 ? -3.0f : 3.0f);
  } else if (g_mouseMode == MOUSE_MODE_CURSOR) {
    // The board's y grows upwards, the mouse's towards the pupil.
    if (offset == DIMOFS_X) g_cursorX = clampCursor(static_cast<long long>(g_cursorX) + delta, g_cursorMinX, g_cursorMaxX);
    else g_cursorY = clampCursor(static_cast<long long>(g_cursorY) - delta, g_cursorMinY, g_cursorMaxY);
  }
}

bool boardTakesLeftButton() {
  return g_board && g_board->testState == TEST_RUNNING && g_board->answerLock == 0;
}

void leftButton(bool down) {
  const int mode = GetInteractionMode();
  if (mode == MODE_TEST && boardTakesLeftButton()) {
    if (down) {
      g_boardGrid.PickCharacter(g_cursorX, g_cursorY);
      return;
    }
    g_boardGrid.DropCharacter(g_cursorX, g_cursorY);
    if (g_board->IsAnswerRight() == 1) SetTimer(g_mainWindow, TIMER_AUTO_ENTER, 80, nullptr);
    return;
  }
  if (down && (mode == MODE_OFF || mode == MODE_HELP || mode == MODE_LEARN || mode == MODE_TEST)) HandlePanelClick();
}

void rightButton(bool down) {
  const int mode = GetInteractionMode();
  if (mode == MODE_OFF && down) {
    if (g_mouseMode == MOUSE_MODE_LOOK) SetCursorMouseMode();
    else SetLookMouseMode();
  } else if (mode == MODE_TEST) {
    if (down) g_boardGrid.PickSmallDigit(g_cursorX, g_cursorY);
    else g_boardGrid.DropSmallDigit(g_cursorX, g_cursorY);
  }
}

}  // namespace

void ProcessMouseEvents(const DIDEVICEOBJECTDATA* events, DWORD count) {
  if (count > static_cast<DWORD>(MOUSE_BUFFER_RECORDS)) count = MOUSE_BUFFER_RECORDS;
  // Every button change acts in its place among the events, so that a click whose press
  // and release fall into one pass, or presses of both buttons, are all seen.
  bool buttonChanged = false;
  for (DWORD i = 0; events && i < count; ++i) {
    const DIDEVICEOBJECTDATA& e = events[i];
    switch (e.dwOfs) {
      case DIMOFS_X:
      case DIMOFS_Y: applyMotion(e.dwOfs, static_cast<int>(e.dwData)); break;
      case DIMOFS_BUTTON0:
        buttonChanged = true;
        leftButton((e.dwData & 0x80) != 0);
        break;
      case DIMOFS_BUTTON1:
        buttonChanged = true;
        rightButton((e.dwData & 0x80) != 0);
        break;
      default: break;
    }
  }
  if (!buttonChanged && g_mouseMode != MOUSE_MODE_LOOK) ShowHoverHelp(g_cursorX, g_cursorY);
  const int mode = GetInteractionMode();
  if (mode == MODE_OFF || mode == MODE_TEST)
    g_boardGrid.SetCursorPos(static_cast<float>(g_cursorX), static_cast<float>(g_cursorY));
}
