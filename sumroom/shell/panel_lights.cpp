#include "sumroom/shell/panel_lights.h"

#include "platform/win32/windows.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/settings.h"

void SetInteractionMode(int mode) {
  g_previousMode = g_interactionMode;
  g_interactionMode = mode;
}

int GetInteractionMode() { return g_interactionMode; }

int UpdatePanelLights() {
  if (g_panelButtons[PANEL_BUTTON_INSERT]) g_panelButtons[PANEL_BUTTON_INSERT]->SetLit(g_insertMode == 1);
  return 1;
}

void ApplyColourSchemeSetting() {
  if (g_userSettings.colourScheme < 0 || g_userSettings.colourScheme > 11) g_userSettings.colourScheme = 0;
  g_colourScheme = g_userSettings.colourScheme;
}

static void setKeyButton(int n, bool lit) {
  int index = n == 14 ? PANEL_BUTTON_RETURN : n == 15 ? PANEL_BUTTON_SPACE : -1;
  if (index >= 0 && g_panelButtons[index]) g_panelButtons[index]->SetLit(lit);
}

void LightKeyButton(int n) { setKeyButton(n, true); }
void UnlightKeyButton(int n) { setKeyButton(n, false); }

void PostCloseMessage() { PostMessage(g_mainWindow, WM_CLOSE, 0, 0); }
