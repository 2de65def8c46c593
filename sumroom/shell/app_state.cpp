#include "sumroom/shell/app_state.h"

int g_appState = APP_STATE_STARTUP;
HWND g_mainWindow = nullptr;
const char* g_errorText = nullptr;
int g_settingsLoadStatus = SETTINGS_NOT_LOADED;

int SetAppState(int state) {
  int previous = g_appState;
  g_appState = state;
  return previous;
}

int GetAppState() { return g_appState; }
