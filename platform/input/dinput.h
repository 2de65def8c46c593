// The DirectInput 7 subset the tutor polls: the system keyboard as a 256-byte state indexed
// by DIK code, the system mouse as buffered DIDEVICEOBJECTDATA records, acquire/unacquire
// and an event handle. Fed by SDL keyboard/mouse events and the input script (input_hub.h).
#pragma once

#include "platform/input/dik_codes.h"
#include "platform/win32/win_types.h"

constexpr DWORD DIRECTINPUT_VERSION = 0x0700;

// Results. DI_NOEFFECT and DI_BUFFEROVERFLOW share the value 1, as on Windows.
constexpr HRESULT DI_OK                 = 0;
constexpr HRESULT DI_NOEFFECT           = 1;
constexpr HRESULT DI_BUFFEROVERFLOW     = 1;
constexpr HRESULT DIERR_INVALIDPARAM    = E_INVALIDARG;
constexpr HRESULT DIERR_NOINTERFACE     = E_NOINTERFACE;
constexpr HRESULT DIERR_OUTOFMEMORY     = E_OUTOFMEMORY;
constexpr HRESULT DIERR_GENERIC         = E_FAIL;
constexpr HRESULT DIERR_INPUTLOST       = static_cast<HRESULT>(0x8007001Eu);
constexpr HRESULT DIERR_NOTACQUIRED     = static_cast<HRESULT>(0x8007000Cu);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT DIERR_NOTINITIALIZED  = static_cast<HRESULT>(0x80070015u);
constexpr HRESULT DIERR_DEVICENOTREG    = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT DIERR_NOTBUFFERED     = static_cast<HRESULT>(0x80040207u);

// Cooperative levels.
constexpr DWORD DISCL_EXCLUSIVE    = 0x01;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x02;
constexpr DWORD DISCL_FOREGROUND   = 0x04;
constexpr DWORD DISCL_BACKGROUND   = 0x08;
constexpr DWORD DISCL_NOWINKEY     = 0x10;

// Property headers.
constexpr DWORD DIPH_DEVICE = 0;
struct DIPROPHEADER {
  DWORD dwSize;
  DWORD dwHeaderSize;
  DWORD dwObj;
  DWORD dwHow;
};
static_assert(sizeof(DIPROPHEADER) == 16);
struct DIPROPDWORD {
  DIPROPHEADER diph;
  DWORD        dwData;
};
static_assert(sizeof(DIPROPDWORD) == 20);

// One buffered event: object offset (DIMOFS_*), data, time stamp (ms), sequence number.
struct DIDEVICEOBJECTDATA {
  DWORD dwOfs;
  DWORD dwData;
  DWORD dwTimeStamp;
  DWORD dwSequence;
};
static_assert(sizeof(DIDEVICEOBJECTDATA) == 16);

// Offsets of the mouse's objects in its c_dfDIMouse state.
constexpr DWORD DIMOFS_X       = 0;
constexpr DWORD DIMOFS_Y       = 4;
constexpr DWORD DIMOFS_Z       = 8;
constexpr DWORD DIMOFS_BUTTON0 = 12;
constexpr DWORD DIMOFS_BUTTON1 = 13;
constexpr DWORD DIMOFS_BUTTON2 = 14;
constexpr DWORD DIMOFS_BUTTON3 = 15;

// The two data formats the layer knows; only their identity and state size matter.
struct DIDATAFORMAT {
  DWORD dwSize;
  DWORD dwObjSize;
  DWORD dwFlags;
  DWORD dwDataSize;
  DWORD dwNumObjs;
};
extern const DIDATAFORMAT c_dfDIKeyboard;  // 256-byte key state
extern const DIDATAFORMAT c_dfDIMouse;     // 16-byte mouse state (buffered reads only here)

extern const GUID GUID_SysKeyboard;
extern const GUID GUID_SysMouse;
extern const GUID DIPROP_BUFFERSIZE;

constexpr int DI_KEY_STATE_SIZE = 256;

// A device: the keyboard or the mouse. Reference counted; Release at 0 frees it.
class IDirectInputDevice7 {
 public:
  enum class Kind { Keyboard, Mouse };
  explicit IDirectInputDevice7(Kind kind);
  ~IDirectInputDevice7();
  IDirectInputDevice7(const IDirectInputDevice7&) = delete;
  IDirectInputDevice7& operator=(const IDirectInputDevice7&) = delete;

  ULONG   AddRef();
  ULONG   Release();
  HRESULT SetDataFormat(const DIDATAFORMAT* format);
  HRESULT SetCooperativeLevel(HWND window, DWORD flags);
  HRESULT SetEventNotification(HANDLE event);
  HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header);
  // DI_OK when newly acquired, DI_NOEFFECT when already acquired, DIERR_OTHERAPPHASPRIO
  // while a foreground device's window does not have the focus.
  HRESULT Acquire();
  HRESULT Unacquire();
  // Keyboard: copies the 256-byte state (0x80 = down).
  HRESULT GetDeviceState(DWORD size, LPVOID data);
  // Mouse: takes up to *count buffered records (oldest first); *count gets the number taken.
  // DI_BUFFEROVERFLOW when events were lost since the last read.
  HRESULT GetDeviceData(DWORD objectSize, DIDEVICEOBJECTDATA* data, DWORD* count, DWORD flags);

  Kind kind() const { return kind_; }
  bool acquired() const { return acquired_; }
  // Called by the input hub.
  void OnFocusLost();
  void Push(DWORD offset, DWORD data, DWORD timeStamp, DWORD sequence);

 private:
  Kind  kind_;
  ULONG refs_ = 1;
  const DIDATAFORMAT* format_ = nullptr;
  DWORD cooperative_ = 0;
  HANDLE event_ = nullptr;
  bool  acquired_ = false;
  bool  lost_ = false;  // was acquired, then the focus went
  DWORD bufferSize_ = 0;
  bool  overflow_ = false;
  struct Queue;
  Queue* queue_;
};
using LPDIRECTINPUTDEVICE  = IDirectInputDevice7*;
using LPDIRECTINPUTDEVICE7 = IDirectInputDevice7*;

class IDirectInput7 {
 public:
  IDirectInput7() = default;
  IDirectInput7(const IDirectInput7&) = delete;
  IDirectInput7& operator=(const IDirectInput7&) = delete;
  ULONG   AddRef();
  ULONG   Release();
  HRESULT CreateDevice(REFGUID device, IDirectInputDevice7** out, void* outer);

 private:
  ULONG refs_ = 1;
};
using LPDIRECTINPUT  = IDirectInput7*;
using LPDIRECTINPUT7 = IDirectInput7*;

HRESULT DirectInputCreateA(HINSTANCE instance, DWORD version, IDirectInput7** out, void* outer);

// The Win32 event handle that a device signals when it has new data.
HANDLE CreateEventA(void* security, BOOL manualReset, BOOL initialState, LPCSTR name);
