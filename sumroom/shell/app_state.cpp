/*
 * Keeps the application state; the setter accepts any value unchecked.
 */
#include "sumroom/shell/app_state.h"

int SetAppState(int state) {
  int previous = g_appState;
  g_appState = state;
  return previous;
}

int GetAppState() { return g_appState; }
