// Message boxes. With a display: SDL's box, waiting for the user. Without one (no DISPLAY
// or WAYLAND_DISPLAY, SDL's "offscreen" or "dummy" video driver) the box (caption, text
// and type) is written to stderr and returns IDOK at once, so a test never blocks. Every box is traced:
//   msgbox caption="<caption>" text="<text>" type=0x<type, 8 hex digits>
// (quoted with platform::TraceQuote: \n, \t, \" and \\ escaped).
#pragma once

#include "platform/win32/win_types.h"

constexpr UINT MB_OK                = 0x00000000;
constexpr UINT MB_OKCANCEL          = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE  = 0x00000002;
constexpr UINT MB_YESNOCANCEL       = 0x00000003;
constexpr UINT MB_YESNO             = 0x00000004;
constexpr UINT MB_RETRYCANCEL       = 0x00000005;
constexpr UINT MB_ICONHAND          = 0x00000010;
constexpr UINT MB_ICONERROR         = MB_ICONHAND;
constexpr UINT MB_ICONSTOP          = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION      = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION   = 0x00000030;
constexpr UINT MB_ICONWARNING       = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK      = 0x00000040;
constexpr UINT MB_ICONINFORMATION   = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1        = 0x00000000;
constexpr UINT MB_DEFBUTTON2        = 0x00000100;
constexpr UINT MB_APPLMODAL         = 0x00000000;
constexpr UINT MB_SYSTEMMODAL       = 0x00001000;
constexpr UINT MB_TASKMODAL         = 0x00002000;
constexpr UINT MB_SETFOREGROUND     = 0x00010000;
constexpr UINT MB_TOPMOST           = 0x00040000;

constexpr int IDOK     = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT  = 3;
constexpr int IDRETRY  = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES    = 6;
constexpr int IDNO     = 7;

// Shows text under caption (either may be null: empty); returns the ID* of the button.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
inline int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBox(owner, text, caption, type);
}
