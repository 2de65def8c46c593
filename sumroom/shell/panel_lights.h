// The interaction mode and the control panel's lights, as far as the start-up, the state
// chain and the timers use them. The panel's click handling, the one-hot light rules and
// the mouse modes come with the control-panel work; until then the lights are not drawn.
#pragma once

constexpr int MODE_OFF        = 0;
constexpr int MODE_TEST       = 1;
constexpr int MODE_HELP       = 3;
constexpr int MODE_KEY_GUIDE  = 4;
constexpr int MODE_LEARN      = 5;
constexpr int MODE_INTRO      = 6;
constexpr int MODE_ROOM_TOUR  = 7;
constexpr int MODE_KEEP       = 8;  // only as an argument: leave the mode as it is

extern int g_interactionMode;
extern int g_previousMode;
extern unsigned int g_keyGateInterval;  // ms between two accepted gated keys
extern int g_insertMode;                // 0 overwrite, 1 insert
extern int g_colourScheme;              // wall chart scheme 0..11
extern int g_testNumber;

void SetInteractionMode(int mode);
int GetInteractionMode();
// Recomputes the topic and insert lights; returns 1.
int UpdatePanelLights();
// The settings' colour scheme becomes the run's (0 when out of range, also in the settings).
void ApplyColourSchemeSetting();
// Posts WM_CLOSE to g_mainWindow; the program then ends through WM_DESTROY.
void PostCloseMessage();
// n 14: the Return button, 15: the Space button; other n do nothing.
void LightKeyButton(int n);
void UnlightKeyButton(int n);
