// The tutor's window procedure: WM_DESTROY saves the settings and shuts down, WM_SETCURSOR
// hides the system cursor, WM_TIMER runs the timer table (timers.h).
#pragma once

#include "platform/win32/win_types.h"

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Copies the run's values into g_userSettings before they are saved at exit.
void CopyRunValuesToSettings();
