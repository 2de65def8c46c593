/*
 * Handles the main window's messages. Timer messages go to the timer table, and destroying the
 * window stores what is still unsaved, shuts the program down and posts the quit message that ends
 * the message loop.
 */
#include "sumroom/shell/window_proc.h"

#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/test_results.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/shutdown.h"
#include "sumroom/shell/timers.h"

void CopyRunValuesToSettings() {
  // The depth is saved with its sign turned and its fraction cut off: -3.5 is stored as 3.
  g_userSettings.boardDepth = static_cast<int>(-GetBoardDepth());
  g_userSettings.insertMode = g_insertMode;
  if (g_board) {
    int option = g_board->GetAnswerOption();
    // An answer option of 2 or more is saved as 0.
    g_userSettings.manualAnswer = option < 2 ? option : 0;
  }
  g_userSettings.version = 2;
  g_userSettings.testFolder = GetTestFolder();
  g_userSettings.colourScheme = g_colourScheme;
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      FlushWaitingResult();  // the retry timer goes with the window
      if (g_settingsLoadStatus > 0) {
        // The values are read from the running board, so copying and saving come before the
        // shutdown.
        CopyRunValuesToSettings();
        SaveUserSettings(&g_userSettings, g_settingsLoadStatus);
      }
      ShutdownApplication();
      PostQuitMessage(0);
      return 0;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      // TRUE ends the handling; DefWindowProc would put the class's arrow cursor back.
      return TRUE;
    case WM_TIMER:
      // A timer taken from the queue before the window went must not run on a torn-down scene.
      if (IsWindow(window)) RunTimerHandler(wParam);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
