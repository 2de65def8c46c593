// Key state, focus and the mouse event fan-out (see input_hub.h).
#include "platform/input/input_hub.h"

#include <algorithm>
#include <vector>

#include "platform/input/dinput.h"
#include "platform/input/input_sources.h"
#include "platform/win32/layer.h"

namespace platform::input {
namespace {

struct Hub {
  std::array<uint8_t, 256> keys{};
  bool focused = true;
  DWORD sequence = 0;
  std::vector<IDirectInputDevice7*> devices;
};
Hub& hub() {
  static Hub h;
  return h;
}

DWORD nowMs() { return static_cast<DWORD>(platform::NowMicros() / 1000); }

void pushMouse(DWORD offset, DWORD data, DWORD sequence) {
  DWORD stamp = nowMs();
  for (IDirectInputDevice7* d : hub().devices)
    if (d->kind() == IDirectInputDevice7::Kind::Mouse) d->Push(offset, data, stamp, sequence);
}

}  // namespace

void KeyEvent(unsigned char dik, bool down) {
  if (dik == 0 || !hub().focused) return;
  hub().keys[dik] = down ? 0x80 : 0x00;
}

void MouseMotion(int dx, int dy) {
  if (!hub().focused || (dx == 0 && dy == 0)) return;
  // Both axes of one motion share a sequence number, as simultaneous DirectInput events do.
  DWORD seq = ++hub().sequence;
  if (dx != 0) pushMouse(DIMOFS_X, static_cast<DWORD>(dx), seq);
  if (dy != 0) pushMouse(DIMOFS_Y, static_cast<DWORD>(dy), seq);
}

void MouseButton(int button, bool down) {
  if (!hub().focused || button < 0 || button > 3) return;
  pushMouse(DIMOFS_BUTTON0 + static_cast<DWORD>(button), down ? 0x80 : 0x00, ++hub().sequence);
}

void FocusChanged(bool focused) {
  Hub& h = hub();
  if (h.focused == focused) return;
  h.focused = focused;
  if (!focused) {
    // Keys released elsewhere are never seen, so nothing may stay down.
    h.keys.fill(0);
    for (IDirectInputDevice7* d : h.devices) d->OnFocusLost();
  }
}

bool HasFocus() { return hub().focused; }

const std::array<uint8_t, 256>& KeyState() { return hub().keys; }

void AttachDevice(IDirectInputDevice7* device) { hub().devices.push_back(device); }

void DetachDevice(IDirectInputDevice7* device) {
  auto& v = hub().devices;
  v.erase(std::remove(v.begin(), v.end(), device), v.end());
}

void PumpSources() {
  EnsureSdlListener();
  PumpScriptEvents();
}

void ResetHub() {
  Hub& h = hub();
  h.keys.fill(0);
  h.focused = true;
  h.sequence = 0;
}

}  // namespace platform::input
