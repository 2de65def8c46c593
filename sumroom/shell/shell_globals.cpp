// The shell's run globals (shell_globals.h). A global added here gets its first value in
// ResetShellGlobals and nowhere else, so that no run or test can start from a stale one.
#include "sumroom/shell/shell_globals.h"

#include <algorithm>
#include <cstring>

#include "sumroom/shell/app_state.h"
#include "sumroom/shell/disc_finder.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/input_devices.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/sound_engine.h"
#include "sumroom/shell/state_chain.h"
#include "sumroom/shell/timers.h"
#include "sumroom/shell/winmain.h"

// Application state and start-up.
int         g_appState;
HWND        g_mainWindow;
const char* g_errorText;
int         g_settingsLoadStatus;
DeviceInfo* g_deviceInfo;

// State chain: loading texts, credits, the station's arrival, tours.
int g_loadingTextToggle;
int g_creditToggle;
int g_creditPage;
int g_stationFinalTurn;
int g_stationArrived;
int g_stationReady;
int g_tourActive;

// Timers.
int g_pendingLessonTopic;
int g_pendingLesson;

// Interaction modes and the control panel.
int          g_interactionMode;
int          g_previousMode;
int          g_mouseMode;
int          g_savedMouseMode;
int          g_testNumber;
int          g_insertMode;
unsigned int g_keyGateInterval;
int          g_keyGateBusy;
unsigned int g_keyGatePreviousTime;
unsigned int g_insertTogglePreviousTime;
unsigned int g_functionKeyPreviousTime;
unsigned int g_anchorLightPreviousTime;
int          g_answerSlot;
int          g_lastAnswerSlot;
int          g_colourScheme;
int          g_colourSchemeGroup;


// User settings.
UserSettings g_userSettings;
// Kept as zero or a negative z offset: SetBoardDepth(3) stores -3.0, and CycleBoardDepth subtracts
// 1.0 until a step from -12.0 lands on -13.0, which wraps to 0.0. Code that stores a positive
// depth here breaks that wrap test.
float        g_boardDepth;
int          g_testFolder;
int          g_modelDetail;
int          g_runSettingsApplied;

// Settings file left alone.
int          g_userDataUnreadable;

// Display and 3D device.
IDirectDraw7*        g_directDraw;
IDirectDrawSurface7* g_primarySurface;
IDirectDrawSurface7* g_backBuffer;
IDirect3D7*          g_direct3D;
IDirect3DDevice7*    g_d3dDevice;
IDirectDrawSurface7* g_zBuffer;
int                  g_screenWidth;
int                  g_screenHeight;
int                  g_lowVideoMemory;
DWORD                g_zBufferMemoryCaps;

// Lights.
DWORD g_maxActiveLights;
int   g_ambientOnly;
int   g_lightUsable[LIGHT_COUNT];
int   g_lightPreset0;
int   g_lightPreset2;

// Input devices.
IDirectInput7*       g_directInput;
IDirectInputDevice7* g_keyboardDevice;
IDirectInputDevice7* g_mouseDevice;
HANDLE               g_mouseEvent;
BYTE                 g_keyState[DI_KEY_STATE_SIZE];
int                  g_mouseLookX;
int                  g_mouseLookY;

// Sound engine and the disc finder.
LPDIRECTSOUND       g_directSound;
LPDIRECTSOUNDBUFFER g_soundChannels[SND_CHANNEL_COUNT];
DWORD               g_channelBufferSize[SND_CHANNEL_COUNT];
CWaveReader*        g_waveReader;
int                 g_firstSoundRequest;
int                 g_discFound;
char                g_discRoot[SND_PATH_MAX];
char                g_driveRoot[SND_PATH_MAX];
char                g_programBase[SND_PATH_MAX];

// The whole array zero, then text: as a static initialiser leaves it.
template <size_t N>
static void setText(char (&to)[N], const char* text) {
  // Clearing first leaves no bytes of a longer earlier text behind the new one. At most N - 1
  // characters are then copied, so the last byte stays NUL and a text too long for the array is
  // cut, not run over.
  std::memset(to, 0, N);
  std::memcpy(to, text, std::min(std::strlen(text), N - 1));
}

// Works by plain assignment: nothing is released or freed here, so a call while DirectX objects or
// a wave reader are live loses the only pointers kept here to them. Between runs the teardown has
// to come first. The s_firstValues initialiser at the end makes the first call during static
// initialisation; the language sets no order against initialisers in other source files, so a
// value one of those stored earlier would be overwritten.
void ResetShellGlobals() {
  g_appState = APP_STATE_STARTUP;
  g_mainWindow = nullptr;
  g_errorText = nullptr;
  g_settingsLoadStatus = SETTINGS_NOT_LOADED;
  g_deviceInfo = nullptr;

  g_loadingTextToggle = 1;
  g_creditToggle = 1;
  g_creditPage = 0;
  g_stationFinalTurn = 0;
  g_stationArrived = 0;
  g_stationReady = 0;
  g_tourActive = 0;

  g_pendingLessonTopic = 0;
  g_pendingLesson = 0;

  g_interactionMode = MODE_OFF;
  g_previousMode = MODE_OFF;
  g_mouseMode = MOUSE_MODE_CURSOR;
  g_savedMouseMode = MOUSE_MODE_CURSOR;
  g_testNumber = 0;
  g_insertMode = 0;
  g_keyGateInterval = KEY_GATE_MS;
  g_keyGateBusy = 0;
  g_keyGatePreviousTime = 0;
  g_insertTogglePreviousTime = 0;
  g_functionKeyPreviousTime = 0;
  g_anchorLightPreviousTime = 0;
  g_answerSlot = 0;
  g_lastAnswerSlot = 6;
  g_colourScheme = 0;
  g_colourSchemeGroup = 0;


  // All fields and the name become zero, which is a blank and not a usable set of settings:
  // answerSeconds 0 and userSlot 0 lie outside the ranges a load accepts (1..10 and 1..32).
  // LoadUserSettings leaves its target untouched when it fails, so after a failed load these zeros
  // stand until other code fills them in.
  g_userSettings = UserSettings{};
  // The run value starts at 0.0, not at the -2.0 that SetBoardDepth falls back to for a number out
  // of range.
  g_boardDepth = 0.0f;
  g_testFolder = 0;
  g_modelDetail = 0;
  g_runSettingsApplied = 0;
  g_userDataUnreadable = 0;

  // Null means not created. ShutdownApplication goes by that to skip the release, so a new
  // interface pointer needs its null here as well as its release there.
  g_directDraw = nullptr;
  g_primarySurface = nullptr;
  g_backBuffer = nullptr;
  g_direct3D = nullptr;
  g_d3dDevice = nullptr;
  g_zBuffer = nullptr;
  g_screenWidth = 640;
  g_screenHeight = 480;
  g_lowVideoMemory = 1;
  g_zBufferMemoryCaps = DDSCAPS_SYSTEMMEMORY;

  g_maxActiveLights = 0;
  g_ambientOnly = 0;
  // sizeof gives the whole array in bytes because g_lightUsable is a true array here; through a
  // pointer it would clear only the first few bytes.
  std::memset(g_lightUsable, 0, sizeof g_lightUsable);
  g_lightPreset0 = 0;
  g_lightPreset2 = 0;

  g_directInput = nullptr;
  g_keyboardDevice = nullptr;
  g_mouseDevice = nullptr;
  g_mouseEvent = nullptr;
  std::memset(g_keyState, 0, sizeof g_keyState);
  g_mouseLookX = 186;
  g_mouseLookY = 550;

  g_directSound = nullptr;
  std::memset(g_soundChannels, 0, sizeof g_soundChannels);
  std::memset(g_channelBufferSize, 0, sizeof g_channelBufferSize);
  g_waveReader = nullptr;
  // While this is 1, PlayCustomSound stays silent. PlaySoundClip and PlayLoopSound call
  // RunFirstSoundRequest before they load anything.
  g_firstSoundRequest = 1;
  // LoadNamedSound tries the disc only when this is exactly 1, so until then sounds come from
  // g_programBase.
  g_discFound = 0;
  setText(g_discRoot, "");
  setText(g_driveRoot, "c:\\");
  // The closing backslash is needed: sound names are appended with no separator, giving for
  // example ".\waveform\general\gen0873.wav".
  setText(g_programBase, ".\\");
}

// The first values, before WinMain.
[[maybe_unused]] static const int s_firstValues = (ResetShellGlobals(), 0);
