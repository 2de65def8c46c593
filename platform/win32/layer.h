// Services every part of the layer shares: the trace, failure points that the test seam
// arms, the layer's clock, Windows path resolution and the SDL window behind an HWND.
// The tutor never calls these; the layer's Win32/DirectX-shaped entry points do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/win_types.h"

struct SDL_Window;

namespace platform {

// One line to the SUMROOM_TRACE file (and to the seam's capture in tests):
// "<kind> <text>", e.g. Trace("msgbox", "caption=... text=...").
void Trace(std::string_view kind, std::string_view text);
// A trace value in double quotes, with \\, \", \n, \r and \t escaped, so a line stays one line.
std::string TraceQuote(std::string_view value);

// A failure point: returns the result the seam armed for this operation's call, if any.
// Names are the operation's own ("DirectDrawCreateEx", "IDirectDraw7::SetDisplayMode").
std::optional<HRESULT> TakeFault(std::string_view operation);

// The layer's clock in microseconds since the layer started: real by default, virtual
// under SUMROOM_CLOCK_STEP_MS or when a test drives it. Every time reading goes here.
uint64_t NowMicros();
// Called once per idle pass by PeekMessage; advances the virtual clock when it is on.
void ClockIdleTick();

// Turns a Windows name (backslashes, any case) into an existing POSIX path where one
// matches component by component without regard to case; else the folders that matched
// followed by the rest of the name as given.
std::string ResolvePath(std::string_view windowsName);

// The SDL window behind a window handle; null for a handle that names none.
SDL_Window* SdlWindowOf(HWND window);

}  // namespace platform
