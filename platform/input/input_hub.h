// The input layer's one source of truth between the event sources (SDL events, the input
// script, the test seam) and the DirectInput devices that the tutor reads (dinput.h).
// Layer-internal: the tutor never includes this.
#pragma once

#include <array>
#include <cstdint>

class IDirectInputDevice7;

namespace platform::input {

// Event sources.
void KeyEvent(unsigned char dik, bool down);
void MouseMotion(int dx, int dy);
void MouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
void FocusChanged(bool focused);
// A key of the input script. A release waits until a keyboard read has seen the press (and
// the script's later keys wait behind it), so a tap whose press and release both fall due
// between two reads (a long pass, a large virtual clock step) is still seen once.
void ScriptKeyEvent(unsigned char dik, bool down);
// The keyboard's state read calls this after copying KeyState.
void KeyStateRead();

bool HasFocus();
// The keys down now, 0x80 per down key, indexed by DIK code.
const std::array<uint8_t, 256>& KeyState();

// Devices register while they exist, so that events reach the acquired ones.
void AttachDevice(IDirectInputDevice7* device);
void DetachDevice(IDirectInputDevice7* device);

// Feeds in the input script's events that are due and makes sure the SDL listener is
// installed; the devices call it before every read.
void PumpSources();

// Clears keys, focus (back to focused) and the sequence counter; for the seam.
void ResetHub();

}  // namespace platform::input
