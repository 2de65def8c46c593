// DirectInput 7 devices over the input hub (see dinput.h).
#include "platform/input/dinput.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "platform/input/input_hub.h"
#include "platform/input/input_sources.h"
#include "platform/win32/layer.h"

// Carries out the DirectInput 7 calls on top of the input hub. DirectInputCreateA makes the root
// object, whose CreateDevice makes a keyboard or mouse device that attaches itself to the hub. A
// device needs a data format before Acquire, and its format, event and buffer size cannot change
// while it is acquired. The keyboard is then read as a copy of the hub's key state, the mouse as
// queued events that Push adds and GetDeviceData removes. Losing focus drops the acquisition and
// the queue, and reads report lost input until Acquire succeeds again.
const DIDATAFORMAT c_dfDIKeyboard = {24, 16, 2, 256, 256};
// SetDataFormat knows the formats by address, so callers must pass these objects and not copies.
const DIDATAFORMAT c_dfDIMouse    = {24, 16, 2, 16, 7};

const GUID GUID_SysKeyboard  = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// Differs from the keyboard's GUID only in the last digit of the first field.
const GUID GUID_SysMouse     = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID DIPROP_BUFFERSIZE = {0x00000001, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 0}};

namespace {

// The words become part of fault names and trace lines, so changing them changes both.
const char* kindName(IDirectInputDevice7::Kind kind) {
  return kind == IDirectInputDevice7::Kind::Keyboard ? "keyboard" : "mouse";
}

// Failure points are named per device: "IDirectInputDevice7::Acquire(mouse)".
std::optional<HRESULT> fault(IDirectInputDevice7::Kind kind, const char* method) {
  // An empty result lets the call go on; otherwise the caller returns the HRESULT before changing
  // any state.
  std::string name = std::string("IDirectInputDevice7::") + method + "(" + kindName(kind) + ")";
  return platform::TakeFault(name);
}

// An auto-reset event that nothing in the tutor waits on; signalling only records it.
struct EventObject {
  std::atomic<bool> signalled{false};
};

}  // namespace

// Oldest record first: Push adds at the back and GetDeviceData takes from the front.
struct IDirectInputDevice7::Queue {
  std::deque<DIDEVICEOBJECTDATA> records;
};

// The queue is made before the device is attached, so it exists by the time the hub can reach the
// device.
IDirectInputDevice7::IDirectInputDevice7(Kind kind) : kind_(kind), queue_(new Queue) {
  platform::input::AttachDevice(this);
}

// Detached first, so that the hub no longer knows the device when its queue is freed.
IDirectInputDevice7::~IDirectInputDevice7() {
  platform::input::DetachDevice(this);
  delete queue_;
}

ULONG IDirectInputDevice7::AddRef() { return ++refs_; }

ULONG IDirectInputDevice7::Release() {
  // Kept in a local because the member is gone once the object deletes itself.
  ULONG left = --refs_;
  if (left == 0) {
    platform::Trace("dinput", std::string("release ") + kindName(kind_));
    delete this;
  }
  return left;
}

HRESULT IDirectInputDevice7::SetDataFormat(const DIDATAFORMAT* format) {
  if (auto r = fault(kind_, "SetDataFormat")) return *r;
  if (!format) return DIERR_INVALIDPARAM;
  if (acquired_) return DIERR_INVALIDPARAM;
  // A format of the other kind, or an equal copy of the right one, is refused.
  bool fits = kind_ == Kind::Keyboard ? format == &c_dfDIKeyboard : format == &c_dfDIMouse;
  if (!fits) return DIERR_INVALIDPARAM;
  format_ = format;
  return DI_OK;
}

HRESULT IDirectInputDevice7::SetCooperativeLevel(HWND window, DWORD flags) {
  if (auto r = fault(kind_, "SetCooperativeLevel")) return *r;
  bool exclusive = flags & DISCL_EXCLUSIVE, nonexclusive = flags & DISCL_NONEXCLUSIVE;
  bool foreground = flags & DISCL_FOREGROUND, background = flags & DISCL_BACKGROUND;
  // Exactly one flag of each pair must be set: with both or neither, the two bools are equal.
  if (exclusive == nonexclusive || foreground == background) return DIERR_INVALIDPARAM;
  if (foreground && !window) return DIERR_INVALIDPARAM;
  cooperative_ = flags;
  return DI_OK;
}

HRESULT IDirectInputDevice7::SetEventNotification(HANDLE event) {
  if (auto r = fault(kind_, "SetEventNotification")) return *r;
  if (acquired_) return DIERR_INVALIDPARAM;
  // Null is accepted and means that Push signals nothing.
  event_ = event;
  return DI_OK;
}

HRESULT IDirectInputDevice7::SetProperty(REFGUID property, const DIPROPHEADER* header) {
  if (auto r = fault(kind_, "SetProperty")) return *r;
  if (!header || !(property == DIPROP_BUFFERSIZE)) return DIERR_INVALIDPARAM;
  // These checks must come before the cast below: dwSize is the caller's statement that a whole
  // DIPROPDWORD, not just its header, lies behind the pointer.
  if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHeaderSize != sizeof(DIPROPHEADER) ||
      header->dwHow != DIPH_DEVICE || header->dwObj != 0)
    return DIERR_INVALIDPARAM;
  if (acquired_) return DIERR_INVALIDPARAM;
  // Counted in events, not bytes. With 0, Push drops everything and GetDeviceData returns
  // DIERR_NOTBUFFERED.
  bufferSize_ = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
  return DI_OK;
}

HRESULT IDirectInputDevice7::Acquire() {
  if (auto r = fault(kind_, "Acquire")) return *r;
  if (!format_) return DIERR_INVALIDPARAM;
  // Pumped before the focus test, so that the test sees a focus change the pump brings in.
  platform::input::PumpSources();
  if ((cooperative_ & DISCL_FOREGROUND) && !platform::input::HasFocus()) return DIERR_OTHERAPPHASPRIO;
  // Acquiring again keeps the queued events, as the reset below is skipped.
  if (acquired_) return DI_NOEFFECT;
  acquired_ = true;
  // A new acquisition starts clean: no lost input, no overflow and no events from before.
  lost_ = false;
  overflow_ = false;
  queue_->records.clear();
  if (kind_ == Kind::Mouse && (cooperative_ & DISCL_EXCLUSIVE)) platform::input::SetRelativeMouse(true);
  return DI_OK;
}

HRESULT IDirectInputDevice7::Unacquire() {
  if (auto r = fault(kind_, "Unacquire")) return *r;
  platform::Trace("dinput", std::string("unacquire ") + kindName(kind_));
  if (!acquired_) return DI_NOEFFECT;
  acquired_ = false;
  lost_ = false;
  queue_->records.clear();
  if (kind_ == Kind::Mouse && (cooperative_ & DISCL_EXCLUSIVE)) platform::input::SetRelativeMouse(false);
  return DI_OK;
}

HRESULT IDirectInputDevice7::GetDeviceState(DWORD size, LPVOID data) {
  if (auto r = fault(kind_, "GetDeviceState")) return *r;
  platform::input::PumpSources();
  // The size must match the format exactly: 256 bytes for the keyboard, 16 for the mouse.
  if (!data || !format_ || size != format_->dwDataSize) return DIERR_INVALIDPARAM;
  // Tested before acquired_, because OnFocusLost clears that flag too; the other way round,
  // DIERR_INPUTLOST would never be returned.
  if (lost_) return DIERR_INPUTLOST;
  if (!acquired_) return DIERR_NOTACQUIRED;
  if (kind_ == Kind::Keyboard) {
    std::memcpy(data, platform::input::KeyState().data(), DI_KEY_STATE_SIZE);
    // Told to the hub only after the copy, so the caller has the state as it was before the hub
    // reacts.
    platform::input::KeyStateRead();
  } else {
    std::memset(data, 0, size);  // immediate mouse state is not used; buffered reads are
  }
  return DI_OK;
}

// count is read as the room in data and written back as the number of records delivered.
HRESULT IDirectInputDevice7::GetDeviceData(DWORD objectSize, DIDEVICEOBJECTDATA* data, DWORD* count,
                                           DWORD flags) {
  if (auto r = fault(kind_, "GetDeviceData")) return *r;
  platform::input::PumpSources();
  if (!count || objectSize != sizeof(DIDEVICEOBJECTDATA) || flags != 0 || !format_)
    return DIERR_INVALIDPARAM;
  if (lost_) return DIERR_INPUTLOST;
  if (!acquired_) return DIERR_NOTACQUIRED;
  if (bufferSize_ == 0) return DIERR_NOTBUFFERED;
  // With room for 10 and 3 queued, 3 are taken; with room for 2, the third waits for the next
  // call.
  DWORD take = std::min<DWORD>(*count, static_cast<DWORD>(queue_->records.size()));
  // Null data is accepted when there is nothing to deliver, and refused before any record is
  // removed.
  if (take > 0 && !data) return DIERR_INVALIDPARAM;
  for (DWORD i = 0; i < take; ++i) {
    data[i] = queue_->records.front();
    queue_->records.pop_front();
  }
  *count = take;
  // Reported once and then cleared. The records were already delivered, so the caller should use
  // them with this result too.
  if (overflow_) {
    overflow_ = false;
    return DI_BUFFEROVERFLOW;
  }
  return DI_OK;
}

// Only an acquired device can become lost; one never acquired goes on reporting DIERR_NOTACQUIRED.
void IDirectInputDevice7::OnFocusLost() {
  if (!acquired_) return;
  acquired_ = false;
  lost_ = true;
  queue_->records.clear();
}

void IDirectInputDevice7::Push(DWORD offset, DWORD data, DWORD timeStamp, DWORD sequence) {
  // Keyboard events are never queued, since that device is read through GetDeviceState.
  if (!acquired_ || kind_ != Kind::Mouse || bufferSize_ == 0) return;
  // A full buffer keeps its oldest events and reports the loss on the next read.
  if (queue_->records.size() >= bufferSize_) {
    overflow_ = true;
    return;
  }
  queue_->records.push_back({offset, data, timeStamp, sequence});
  // The cast relies on the handle having come from CreateEventA below, which returns a pointer to
  // an EventObject.
  if (event_) static_cast<EventObject*>(event_)->signalled = true;
}

ULONG IDirectInput7::AddRef() { return ++refs_; }

ULONG IDirectInput7::Release() {
  ULONG left = --refs_;
  if (left == 0) {
    platform::Trace("dinput", "release directinput");
    delete this;
  }
  return left;
}

HRESULT IDirectInput7::CreateDevice(REFGUID device, IDirectInputDevice7** out, void* outer) {
  // A non-null outer asks for COM aggregation, which is not supported.
  if (!out || outer) return DIERR_INVALIDPARAM;
  *out = nullptr;
  bool keyboard = device == GUID_SysKeyboard;
  bool mouse = device == GUID_SysMouse;
  if (!keyboard && !mouse) return DIERR_DEVICENOTREG;
  if (auto r = platform::TakeFault(keyboard ? "IDirectInput7::CreateDevice(keyboard)"
                                            : "IDirectInput7::CreateDevice(mouse)"))
    return *r;
  *out = new IDirectInputDevice7(keyboard ? IDirectInputDevice7::Kind::Keyboard
                                          : IDirectInputDevice7::Kind::Mouse);
  return DI_OK;
}

HRESULT DirectInputCreateA(HINSTANCE, DWORD version, IDirectInput7** out, void* outer) {
  if (!out || outer) return DIERR_INVALIDPARAM;
  *out = nullptr;
  if (auto r = platform::TakeFault("DirectInputCreateA")) return *r;
  // Both ends are accepted: 0x0300 and DIRECTINPUT_VERSION itself.
  if (version < 0x0300 || version > DIRECTINPUT_VERSION) return DIERR_INVALIDPARAM;
  platform::input::PumpSources();
  *out = new IDirectInput7;
  return DI_OK;
}

HANDLE CreateEventA(void*, BOOL, BOOL initialState, LPCSTR) {
  if (platform::TakeFault("CreateEventA")) return nullptr;
  // Events live for the whole run, as the tutor never closes its one event.
  static std::deque<EventObject> events;
  // Adding at the end of a deque never moves its elements, so handles given out earlier stay
  // valid.
  EventObject& e = events.emplace_back();
  e.signalled = initialState != 0;
  return &e;
}
