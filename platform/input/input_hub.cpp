// Key state, focus and the mouse event fan-out (see input_hub.h).
#include "platform/input/input_hub.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "platform/input/dinput.h"
#include "platform/input/input_sources.h"
#include "platform/win32/layer.h"

namespace platform::input {
namespace {

// One instance serves the whole layer. Key state is kept here and read by the devices, while mouse
// events are pushed to each attached mouse and not stored.
struct Hub {
  std::array<uint8_t, 256> keys{};
  bool focused = true;
  DWORD sequence = 0;
  std::vector<IDirectInputDevice7*> devices;
  std::array<bool, 256> unreadDown{};  // pressed by the script since the last keyboard read
  std::deque<std::pair<unsigned char, bool>> heldScriptKeys;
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

namespace {

void applyScriptKey(unsigned char dik, bool down) {
  KeyEvent(dik, down);
  if (down && hub().focused) hub().unreadDown[dik] = true;
}

}  // namespace

void ScriptKeyEvent(unsigned char dik, bool down) {
  Hub& h = hub();
  // A release waits while its press is unread, and once one key waits all later ones queue behind
  // it, so script order holds. For A down, A up, B down between two reads, A down is applied at
  // once and the other two are held.
  if (!h.heldScriptKeys.empty() || (!down && h.unreadDown[dik])) h.heldScriptKeys.emplace_back(dik, down);
  else applyScriptKey(dik, down);
}

void KeyStateRead() {
  Hub& h = hub();
  h.unreadDown.fill(false);
  while (!h.heldScriptKeys.empty()) {
    auto [dik, down] = h.heldScriptKeys.front();
    // Replaying a held press sets its unread flag again, so the loop stops at a release whose
    // press went in during this same call. With A up, A down, A up held, the first two are applied
    // and the last stays for the next read.
    if (!down && h.unreadDown[dik]) break;
    h.heldScriptKeys.pop_front();
    applyScriptKey(dik, down);
  }
}

void MouseMotion(int dx, int dy) {
  if (!hub().focused || (dx == 0 && dy == 0)) return;
  // Both axes of one motion share a sequence number, as simultaneous DirectInput events do.
  DWORD seq = ++hub().sequence;
  // A negative motion wraps in the cast: -1 is stored as 0xFFFFFFFF and gives -1 again when read
  // as signed.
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
    h.unreadDown.fill(false);
    h.heldScriptKeys.clear();
    for (IDirectInputDevice7* d : h.devices) d->OnFocusLost();
  }
}

bool HasFocus() { return hub().focused; }

const std::array<uint8_t, 256>& KeyState() { return hub().keys; }

// The hub keeps a bare pointer and takes no reference, so a device must be detached before it is
// freed, or a later mouse event or focus loss would reach a dead object.
void AttachDevice(IDirectInputDevice7* device) { hub().devices.push_back(device); }

void DetachDevice(IDirectInputDevice7* device) {
  auto& v = hub().devices;
  v.erase(std::remove(v.begin(), v.end(), device), v.end());
}

void PumpSources() {
  EnsureSdlListener();
  PumpScriptEvents();
}

// Attached devices stay in the list and are not told of the reset.
void ResetHub() {
  Hub& h = hub();
  h.keys.fill(0);
  h.unreadDown.fill(false);
  h.heldScriptKeys.clear();
  h.focused = true;
  h.sequence = 0;
}

}  // namespace platform::input
