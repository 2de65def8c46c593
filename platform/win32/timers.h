// One-shot window timers: SetTimer arms (or re-arms) an id of a window, and the first
// PeekMessage pass after its time that finds no posted message yields one WM_TIMER
// (wParam = id) for DispatchMessage. The tutor's window procedure owns every timer.
#pragma once

#include "platform/win32/win_types.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Arms id on window to fire once after elapseMs; re-arming an armed id restarts it.
// Returns id (non-zero), or 0 for a dead window. Timers due at one pass fire in the order
// of their due times, equal times in the order they were armed.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
// Disarms id; FALSE when it was not armed. A WM_TIMER already taken is not recalled.
BOOL KillTimer(HWND window, UINT_PTR id);
