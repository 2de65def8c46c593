// Window classes and windows over SDL2. A window is one SDL window made with
// SDL_WINDOW_OPENGL (8-bit RGB, 24-bit depth, 8-bit stencil, double buffered), so the
// Direct3D layer can make its GL context on platform::SdlWindowOf(hwnd). Full screen on
// the desktop by default; SUMROOM_WINDOWED=1 gives a normal window of the asked size.
// Trace lines:
//   window created hwnd=0x<h> class="<class>" title="<title>" size=<w>x<h> fullscreen=<0|1>
//   window shown hwnd=0x<h>
//   window destroyed hwnd=0x<h>
//   window failed class="<class>" reason="<why>"
#pragma once

#include "platform/win32/win_types.h"

using ATOM    = WORD;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
  UINT      style;
  WNDPROC   lpfnWndProc;
  int       cbClsExtra;
  int       cbWndExtra;
  HINSTANCE hInstance;
  HICON     hIcon;
  HCURSOR   hCursor;
  HBRUSH    hbrBackground;
  LPCSTR    lpszMenuName;
  LPCSTR    lpszClassName;
};
using WNDCLASSA = WNDCLASS;

// Class styles (kept, not acted on).
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_OWNDC   = 0x0020;

// Window styles: WS_VISIBLE shows the window at once; the others are kept only.
constexpr DWORD WS_OVERLAPPED       = 0x00000000;
constexpr DWORD WS_POPUP            = 0x80000000;
constexpr DWORD WS_CHILD            = 0x40000000;
constexpr DWORD WS_VISIBLE          = 0x10000000;
constexpr DWORD WS_CAPTION          = 0x00C00000;
constexpr DWORD WS_SYSMENU          = 0x00080000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_EX_TOPMOST       = 0x00000008;
constexpr DWORD WS_EX_APPWINDOW     = 0x00040000;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ShowWindow commands.
constexpr int SW_HIDE           = 0;
constexpr int SW_SHOWNORMAL     = 1;
constexpr int SW_NORMAL         = 1;
constexpr int SW_SHOWMINIMIZED  = 2;
constexpr int SW_SHOWMAXIMIZED  = 3;
constexpr int SW_SHOW           = 5;
constexpr int SW_MINIMIZE       = 6;
constexpr int SW_SHOWDEFAULT    = 10;

// GetSystemMetrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int GRAY_BRUSH  = 2;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH  = 5;

// Resource names: an integer id or a string.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
#define MAKEINTRESOURCEA(i) MAKEINTRESOURCE(i)
#define IDC_ARROW       MAKEINTRESOURCE(32512)
#define IDC_WAIT        MAKEINTRESOURCE(32514)
#define IDC_CROSS       MAKEINTRESOURCE(32515)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)

// Registers a class by its name; 0 when the name is taken or missing.
ATOM RegisterClass(const WNDCLASS* windowClass);
inline ATOM RegisterClassA(const WNDCLASS* c) { return RegisterClass(c); }

// Makes the window of a registered class and sends it WM_CREATE; null on failure (unknown
// class, no video, a procedure that returns -1 to WM_CREATE). Position and size are those
// asked (the full-screen window covers the desktop whatever was asked).
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
inline HWND CreateWindowExA(DWORD e, LPCSTR c, LPCSTR t, DWORD s, int x, int y, int w, int h, HWND p, HMENU m,
                            HINSTANCE i, LPVOID a) {
  return CreateWindowEx(e, c, t, s, x, y, w, h, p, m, i, a);
}

// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
// Sends WM_DESTROY to the procedure (at once, as Win32 does), then kills the window's
// timers, drops its queued messages and closes its SDL window. FALSE for a dead window.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// WM_CLOSE destroys the window; everything else returns 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT DefWindowProcA(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

// SM_CXSCREEN / SM_CYSCREEN: the desktop's size in full-screen runs; 800 x 600 in a
// windowed run (or when no display can be asked), so a window the size of the "screen" fits.
int GetSystemMetrics(int index);

// Null hides the mouse pointer over the windows, any cursor shows it; returns the previous.
HCURSOR SetCursor(HCURSOR cursor);
// Never fail: a handle for any module and name, so a missing icon stops nothing.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
inline HICON LoadIconA(HINSTANCE i, LPCSTR n) { return LoadIcon(i, n); }
inline HCURSOR LoadCursorA(HINSTANCE i, LPCSTR n) { return LoadCursor(i, n); }
HGDIOBJ GetStockObject(int object);
