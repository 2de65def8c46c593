// Where the input hub's events come from on a real run: the SDL event listener of the
// window layer and the due events of the input script. Layer-internal.
#pragma once

namespace platform::input {

// Installs the hub's listener for SDL keyboard, mouse and focus events once.
void EnsureSdlListener();
// Hands the input script's due key, mouse and button events to the hub.
void PumpScriptEvents();
// An exclusive mouse reports motion without a pointer stopping at the screen's edges.
void SetRelativeMouse(bool on);

}  // namespace platform::input
