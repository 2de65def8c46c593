// The interaction mode and its mouse mode, the control panel's clicks and lights, the key
// gates, the answer slot of a test question and the wall chart's colour scheme. The mode
// entries and exits (mode_entries.h), the key dispatch and the state chain call in here.
#pragma once

constexpr int MODE_OFF        = 0;
constexpr int MODE_TEST       = 1;
constexpr int MODE_HELP       = 3;
constexpr int MODE_KEY_GUIDE  = 4;
constexpr int MODE_LEARN      = 5;
constexpr int MODE_INTRO      = 6;
constexpr int MODE_ROOM_TOUR  = 7;
constexpr int MODE_KEEP       = 8;  // only as an argument: leave the mode as it is

constexpr int MOUSE_MODE_NONE   = 0;  // the mouse moves nothing
constexpr int MOUSE_MODE_CURSOR = 1;  // the mouse moves the cursor
constexpr int MOUSE_MODE_LOOK   = 2;  // the mouse turns the camera

constexpr unsigned int KEY_GATE_MS          = 150;  // shared key gate
constexpr unsigned int KEY_GATE_LOW_VRAM_MS = 80;   // the same with little video memory
constexpr unsigned int LIGHT_GATE_MS        = 100;  // insert toggle and anchor light
constexpr int COLOUR_SCHEME_COUNT           = 12;

// Interaction and mouse modes.
extern int g_interactionMode;
extern int g_previousMode;
extern int g_mouseMode;
extern int g_savedMouseMode;            // the free room's mouse mode while a mode runs
extern int g_testNumber;                // 1..9 chosen in test mode, 0 after it
extern int g_insertMode;                // 0 overwrite, 1 insert
// Gates: previous call times are timeGetTime values, compared as unsigned differences.
extern unsigned int g_keyGateInterval;  // ms between two accepted gated keys
extern int g_keyGateBusy;
extern unsigned int g_keyGatePreviousTime;
extern unsigned int g_insertTogglePreviousTime;
extern unsigned int g_functionKeyPreviousTime;
extern unsigned int g_anchorLightPreviousTime;
// Answer slots of the question on the board.
extern int g_answerSlot;
extern int g_lastAnswerSlot;
// The wall chart: scheme 0..11, its bitmap group scheme / 4.
extern int g_colourScheme;
extern int g_colourSchemeGroup;

void SetInteractionMode(int mode);
int  GetInteractionMode();

// The left-button press at the cursor: runs the button under it, as its mode gives.
// Nothing while the mouse moves no cursor (no cursor is shown then).
void HandlePanelClick();

// Recomputes the topic and insert lights; returns 1.
int  UpdatePanelLights();
// n 1..9 lights topic button n-1 alone; any other n unlights all nine.
void LightTopicButton(int n);
void LightModeButtons();
// n 14: the Return button, 15: the Space button; other n do nothing.
void LightKeyButton(int n);
void UnlightKeyButton(int n);

// Flips insert mode and its light; a call within 100 ms of the previous one only restarts
// the interval.
void ToggleInsertMode();
// The anchor light (unlit in look mode) behind its own 100 ms gate.
void UpdateAnchorLight();
void SetCursorMouseMode();
void SetLookMouseMode();
void RestoreMouseMode();
void SetMouseModeForInteraction();

// 1 when a gated key may act: the interval has passed since the previous call. Every call
// that is not a nested one restarts the interval. The key is not used.
int  IsKeyPressAccepted(int key);
// The F row's own gate, with the same interval: a held F key acts once (it would re-enter
// the topic on every pass) without holding back the keys of the shared gate.
int  IsFunctionKeyAccepted();

void SetLastAnswerSlot(int n);  // n below 9 only
int  GetLastAnswerSlot();
// n below 0: the next slot, after the last back to 0; 0..last: that slot; else nothing.
void SelectAnswerSlot(int n);
int  GetAnswerSlot();

// The settings' colour scheme becomes the run's (0 when out of range, also in the settings).
void ApplyColourSchemeSetting();
// The chart shows the quarter of its bitmap that g_colourScheme names.
void ApplyColourScheme();
// The first press flies to the chart; each further one shows the next scheme.
void CycleColourScheme();

// Posts WM_CLOSE to g_mainWindow; the program then ends through WM_DESTROY.
void PostCloseMessage();
