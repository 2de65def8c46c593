// The message queue: window messages, PeekMessage and dispatch over one FIFO per process.
// The tutor's WinMain loop and window procedure call these; the pump also reads SDL events
// (see sdl_events.h), turns a window-manager close, SIGTERM and the input script's
// `close` into WM_CLOSE for the main window, and sends WM_SETCURSOR when the pointer
// moves over a window. Keyboard and mouse reach the tutor through DirectInput only.
// Main thread only, as the tutor is: nothing here is locked.
#pragma once

#include "platform/win32/win_types.h"

constexpr UINT WM_NULL          = 0x0000;
constexpr UINT WM_CREATE        = 0x0001;
constexpr UINT WM_DESTROY       = 0x0002;
constexpr UINT WM_MOVE          = 0x0003;
constexpr UINT WM_SIZE          = 0x0005;
constexpr UINT WM_ACTIVATE      = 0x0006;
constexpr UINT WM_SETFOCUS      = 0x0007;
constexpr UINT WM_KILLFOCUS     = 0x0008;
constexpr UINT WM_PAINT         = 0x000F;
constexpr UINT WM_CLOSE         = 0x0010;
constexpr UINT WM_QUIT          = 0x0012;
constexpr UINT WM_ERASEBKGND    = 0x0014;
constexpr UINT WM_SHOWWINDOW    = 0x0018;
constexpr UINT WM_ACTIVATEAPP   = 0x001C;
constexpr UINT WM_SETCURSOR     = 0x0020;
constexpr UINT WM_NCCREATE      = 0x0081;
constexpr UINT WM_NCDESTROY     = 0x0082;
constexpr UINT WM_KEYDOWN       = 0x0100;
constexpr UINT WM_KEYUP         = 0x0101;
constexpr UINT WM_CHAR          = 0x0102;
constexpr UINT WM_SYSKEYDOWN    = 0x0104;
constexpr UINT WM_SYSKEYUP      = 0x0105;
constexpr UINT WM_TIMER         = 0x0113;
constexpr UINT WM_MOUSEMOVE     = 0x0200;
constexpr UINT WM_LBUTTONDOWN   = 0x0201;
constexpr UINT WM_LBUTTONUP     = 0x0202;
constexpr UINT WM_RBUTTONDOWN   = 0x0204;
constexpr UINT WM_RBUTTONUP     = 0x0205;
constexpr UINT WM_USER          = 0x0400;

// Hit-test code of WM_SETCURSOR's lParam (low word): the pointer is over the client area.
constexpr LPARAM HTCLIENT = 1;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE   = 0x0001;

// Looks for a message (posted messages first, then WM_QUIT, then a due WM_TIMER) for
// window (null: any, WM_QUIT included) in [filterMin, filterMax] (0, 0: all). Pumps SDL
// events first. Returns TRUE with *msg filled, or FALSE; every pass that finds nothing
// is an idle pass and advances the virtual clock by its step.
BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits (no handles: count 0) until a message is posted, an SDL event or a timer is due,
// or timeoutMs has passed; returns WAIT_OBJECT_0 for the first three, WAIT_TIMEOUT for the
// last. Under the virtual clock it returns WAIT_TIMEOUT at once and leaves the clock as it
// is, so a run's passes stay the same. Handles and masks other than QS_ALLINPUT are not kept.
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD QS_ALLINPUT = 0x04ff;
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs, DWORD wakeMask);
// Keyboard messages are never posted (input is polled), so this only returns FALSE.
BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure of msg->hwnd (or a WM_TIMER's timer procedure in lParam).
LRESULT DispatchMessage(const MSG* msg);
// Queues a message for a live window (null: a thread message); FALSE for a dead window.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_QUIT with exitCode in wParam, delivered once the posted messages before it are read.
void PostQuitMessage(int exitCode);
// Calls the window procedure at once; 0 for a dead window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline BOOL PeekMessageA(MSG* m, HWND w, UINT a, UINT b, UINT r) { return PeekMessage(m, w, a, b, r); }
inline LRESULT DispatchMessageA(const MSG* m) { return DispatchMessage(m); }
inline BOOL PostMessageA(HWND w, UINT m, WPARAM wp, LPARAM lp) { return PostMessage(w, m, wp, lp); }
inline LRESULT SendMessageA(HWND w, UINT m, WPARAM wp, LPARAM lp) { return SendMessage(w, m, wp, lp); }
