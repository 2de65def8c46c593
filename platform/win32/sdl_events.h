// The SDL side of the message pump, for the other parts of the layer (DirectInput reads
// keyboard, mouse and focus from here; Direct3D finds the main window). Every SDL event
// PeekMessage reads is handed to each listener, in the order they were added, before the
// pump turns a quit or window close into WM_CLOSE.
#pragma once

#include <functional>

#include "platform/win32/win_types.h"

union SDL_Event;

namespace platform {

using SdlEventListener = std::function<void(const SDL_Event&)>;
// Returns an id for RemoveSdlEventListener.
int AddSdlEventListener(SdlEventListener listener);
void RemoveSdlEventListener(int id);

// Initialises SDL's video and event subsystems once (after SDL's own signal handlers are
// switched off: the layer turns SIGTERM into WM_CLOSE itself). False when no video driver
// could start; the reason is in SDL_GetError.
bool EnsureSdlVideo();

// The window that WM_CLOSE from a close request goes to: the oldest live window made by
// CreateWindowEx; null when none.
HWND MainWindow();

}  // namespace platform
