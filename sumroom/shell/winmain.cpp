/*
 * Starts the program and runs its main loop. WinMain checks the DirectX version, loads the
 * settings and calls InitApplication, which creates the window, the display, the first scene,
 * sound and input in turn. RunMessageLoop then handles waiting messages first and uses the free
 * time for idle passes that take input, update the scene and draw. LoopClock paces those passes;
 * its times are in ticks of whichever timer InitLoopClock chose.
 */
#include "sumroom/shell/winmain.h"

#include <cstdio>
#include <cstring>

#include "platform/kit/kit_device.h"
#include "platform/kit/kit_version.h"
#include "platform/win32/windows.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/robot/degree_table.h"
#include "sumroom/room/intro_scene.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/input_devices.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/settings.h"
#include "sumroom/shell/sound_engine.h"
#include "sumroom/shell/state_chain.h"
#include "sumroom/shell/window_proc.h"

namespace {

// Start-up points g_deviceInfo here until a device is chosen.
DeviceInfo s_blankDeviceInfo;

struct VersionLine {
  DWORD       version;
  const char* text;
  bool        accepted;
};

// Versions are compared for equality, not by range, and one that is not listed is refused as
// unknown.
constexpr VersionLine kVersionLines[] = {
    {0x000, "Dx:\tNo DirectX installed", false},
    {0x100, "Sorry, you have an old DirectX version (v1) installed", false},
    {0x200, "Sorry, you have an old DirectX version (v2) installed", false},
    {0x300, "Sorry, you have an old DirectX version (v3) installed", false},
    {0x500, "Sorry, you have an old DirectX version (v5) installed", false},
    {0x600, "Sorry, you have an old DirectX version (v6) installed", false},
    {0x601, "Sorry, you have an old DirectX version (v6.1) installed", false},
    {0x700, "Dx:\tDirectX 7 or better", true},
};

const char* enumerationText(HRESULT hr) {
  if (hr == D3DENUMERR_ENUMERATIONFAILED)
    return "Enumeration failed. Your system may be in an\n unstable state and need to be rebooted";
  if (hr == D3DENUMERR_SUGGESTREFRAST)
    return "Could not find any compatible devices.\n\n Try enabling the reference rasterizer using\n "
           "EnableRefRast.reg.";
  return "DirectDrawCreate failed";
}

const char* deviceChoiceText(HRESULT hr) {
  if (hr == E_INVALIDARG) return "SelectDefaultDevice Param faulty";
  if (hr == D3DENUMERR_NOCOMPATIBLEDEVICES) return "Could not find any compatible Direct3D";
  return "DirectDrawCreate failed";
}

// Takes the results of CreateSoundDevice; 2, a failed DirectSoundCreate, falls to the default.
const char* soundText(int result) {
  switch (result) {
    case 3: return "Set Sound CooperativeLevel FAILED";
    case 4: return "CreateBuffer FAILED";
    case 5: return "Unable to set sound Format";
    default: return "DirectSoundCreate FAILED";
  }
}

}  // namespace

void TakeBuiltInSettings(UserSettings& s) {
  // Fields not set below stay 0.
  std::memset(&s, 0, sizeof s);
  s.version = 2;
  s.reservedFlag = 1;
  s.answerSeconds = 2;
  s.boardDepth = 1;
  s.userSlot = 1;
  s.storeResults = 1;
  std::snprintf(s.userName, sizeof s.userName, "%s", "Free Slot No 1");
}

namespace {

// The next frame is due one interval after the last one, or one interval from now when the
// loop fell behind; never further ahead, so passes that draw every time (loading, intro)
// cannot push the room's first frame into the future.
void advanceDeadline(LoopClock& c, uint64_t now) {
  // With an interval of 100 and a deadline of 1000, a frame at 1030 makes the next one due at
  // 1100, so small delays do not add up. At 1250 the sum 1100 is already past and 1350 is taken;
  // at 500 the sum is too far ahead and becomes 600.
  c.deadline += c.interval;
  if (c.deadline < now || c.deadline > now + c.interval) c.deadline = now + c.interval;
  c.previousPass = now;
}

}  // namespace

bool DescribeDirectXVersion(DWORD version, DWORD platformId, char* text, int size) {
  const char* platformLine = platformId == 1   ? "Operating System: Windows 9x\n"
                             : platformId == 2 ? "Operating System: Windows NT\n"
                                               : "Unknown Operating System value!\n";
  const char* dxLine = "Unknown version of DirectX installed.";
  bool accepted = false;
  for (const VersionLine& v : kVersionLines) {
    if (v.version == version) {
      dxLine = v.text;
      accepted = v.accepted;
      break;
    }
  }
  std::snprintf(text, static_cast<size_t>(size), "%s%s", platformLine, dxLine);
  return accepted;
}

// Returns 1 when everything is ready. INIT_FAILED_BEFORE_WINDOW makes WinMain show g_errorText;
// after any other result it just destroys the window, which by then exists.
int InitApplication(HINSTANCE instance, int showCommand) {
  SetAppState(APP_STATE_STARTUP);
  g_boardGrid.SetAllCursorColumns(0);
  std::memset(&s_blankDeviceInfo, 0, sizeof s_blankDeviceInfo);
  // Gives g_deviceInfo a zeroed record to point to until SelectDefaultDevice replaces it.
  g_deviceInfo = &s_blankDeviceInfo;

  HRESULT hr = EnumerateDevices(nullptr);
  if (FAILED(hr)) {
    g_errorText = enumerationText(hr);
    return INIT_FAILED_BEFORE_WINDOW;
  }
  hr = SelectDefaultDevice(&g_deviceInfo, 0);
  if (FAILED(hr)) {
    g_errorText = deviceChoiceText(hr);
    return INIT_FAILED_BEFORE_WINDOW;
  }

  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, "roomicon");
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(static_cast<void*>(GetStockObject(BLACK_BRUSH)));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = APP_WINDOW_TITLE;
  if (!RegisterClass(&wc)) {
    g_errorText = "Unable to Register Window Class";
    return INIT_FAILED_BEFORE_WINDOW;
  }
  g_mainWindow = CreateWindowEx(0, APP_WINDOW_TITLE, APP_WINDOW_TITLE, WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                                nullptr, instance, nullptr);
  if (!g_mainWindow) {
    g_errorText = "Unable to  Creating Window";
    return INIT_FAILED_BEFORE_WINDOW;
  }
  ShowWindow(g_mainWindow, showCommand);
  UpdateWindow(g_mainWindow);

  int r = CreateDisplay(g_mainWindow);
  if (r != 1) return r;
  if (CreateD3DDevice() != 1) return 5;
  SetDefaultRenderStates();
  // Builds the loading scene, so the display and the device have to exist. It also arms the first
  // load timer, whose tick arrives through the message queue.
  r = EnterAppState(APP_STATE_STARTUP);
  if (r != 1) return r;
  r = InitLights();
  if (r != 1) return r;
  r = CreateSoundDevice(g_mainWindow);
  if (r != 1) {
    g_errorText = soundText(r);
    // The detailed sound results 2 to 5 become a single 3; the text stored above keeps the
    // difference.
    return 3;
  }
  if (CreateInputDevices(instance) == 0) {
    g_errorText = "Unable to load Input devices";
    return 0;
  }
  UpdatePanelLights();
  return 1;
}

void InitLoopClock(LoopClock& c) {
  LARGE_INTEGER frequency{};
  if (QueryPerformanceFrequency(&frequency)) {
    c.perfCounter = true;
    // The ticks from one frame to the next: a counter of 10,000,000 ticks a second and a cap of,
    // say, 50 would give 200,000.
    c.interval = static_cast<uint32_t>(frequency.LowPart) / FRAME_RATE_CAP;
    c.secondsPerTick = static_cast<float>(1.0 / static_cast<double>(frequency.QuadPart));
  } else {
    c.perfCounter = false;
    c.interval = FALLBACK_FRAME_MS;
    c.secondsPerTick = 0.001f;
  }
  // All three times start at the same moment, so the first pass does not see a huge time step.
  // updateDue is set so that the scene is updated before it is first drawn.
  c.deadline = ReadLoopClock(c);
  c.previousPass = c.deadline;
  c.previousUpdate = c.deadline;
  c.updateDue = 1;
}

// Returns counter ticks or milliseconds, matching the interval and secondsPerTick chosen in
// InitLoopClock, so times from different clocks must not be mixed.
uint64_t ReadLoopClock(const LoopClock& c) {
  if (!c.perfCounter) return timeGetTime();
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return static_cast<uint64_t>(counter.QuadPart);
}

// Returns 0 when nothing was due, which lets the message loop sleep. Loading and intro draw on
// every pass; the room updates once after each frame and then waits for the deadline.
int RunIdlePass(LoopClock& c, uint64_t now) {
  const auto secondsSince = [&](uint64_t then) {
    // The difference is taken as signed: should then be later than now, the result is a small
    // negative time and not an enormous one.
    return static_cast<float>(static_cast<int64_t>(now - then)) * c.secondsPerTick;
  };
  ProcessInput(GetAppState());
  // Read only after the input has been processed, because a key may have changed the state.
  int state = GetAppState();
  if (state == APP_STATE_INTRO || state == APP_STATE_LOADING) {
    const float dt = secondsSince(c.previousPass);
    UpdateIntroScene(dt);
    RenderIntroScene(dt);
    advanceDeadline(c, now);
    // Kept current during loading and intro, so the first room update covers one pass and not the
    // whole intro.
    c.previousUpdate = now;
    return 1;
  }
  int worked = 0;
  if (c.updateDue) {
    // The time since the last update, not since the last frame began: the update runs on
    // the pass after a frame, so that would be the time the frame took to draw, and a fast
    // draw would slow everything that moves.
    UpdateRoomScene(secondsSince(c.previousUpdate));
    c.previousUpdate = now;
    c.updateDue = 0;
    worked = 1;
  }
  if (now > c.deadline) {
    RenderRoomScene(secondsSince(c.previousPass));
    advanceDeadline(c, now);
    // Allows the next update. Without it the room would be drawn again and again without moving.
    c.updateDue = 1;
    worked = 1;
  }
  return worked;
}

DWORD IdleWaitMs(const LoopClock& c, uint64_t now) {
  if (c.deadline <= now) return 0;
  // The tick length is a float: a hair of slack keeps whole milliseconds whole.
  const double ms = static_cast<double>(c.deadline - now) * c.secondsPerTick * 1000.0;
  // The cast cuts the fraction: 5.9 ms left waits 5 ms, so the sleep does not run past the
  // deadline, and the remainder is passed with waits of 0.
  return static_cast<DWORD>(ms * (1.0 + 1e-6));
}

int RunMessageLoop() {
  LoopClock clock;
  InitLoopClock(clock);
  MSG msg{};
  // Looks without removing, so the loop's first test already sees a WM_QUIT at the head of the
  // queue.
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
  while (msg.message != WM_QUIT) {
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      // Takes the next message before any drawing; an idle pass runs only once the queue is empty.
      continue;
    }
    // A pass with nothing to do sleeps until a message, a timer or the next frame is due.
    if (!RunIdlePass(clock, ReadLoopClock(clock)))
      MsgWaitForMultipleObjects(0, nullptr, FALSE, IdleWaitMs(clock, ReadLoopClock(clock)), QS_ALLINPUT);
  }
  return static_cast<int>(msg.wParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  BuildDegreeTable();

  DWORD version = 0, platformId = 0;
  GetDirectXVersion(&version, &platformId);
  char versionText[256];
  if (!DescribeDirectXVersion(version, platformId, versionText, sizeof versionText)) {
    MessageBox(nullptr, versionText, "Please Update your DirectX version to 7.0 or later", MB_ICONINFORMATION);
    return 0;
  }

  if (LoadUserSettings(&g_userSettings)) {
    g_userSettings.version = 2;
    g_settingsLoadStatus = SETTINGS_FROM_FILE;
  } else {
    MessageBox(nullptr, "Please run the setup Program to set correct defaults", "Information",
               MB_ICONINFORMATION);
    TakeBuiltInSettings(g_userSettings);
    g_settingsLoadStatus = SETTINGS_BUILT_IN;
  }
  // Needed even if the start fails: destroying the window saves the settings, and
  // CopyRunValuesToSettings reads depth and folder back from here.
  SetBoardDepth(g_userSettings.boardDepth);
  SetTestFolder(g_userSettings.testFolder);

  int r = InitApplication(instance, showCommand);
  if (r == 1) return RunMessageLoop();
  if (r == INIT_FAILED_BEFORE_WINDOW) {
    const char* text = g_errorText && *g_errorText ? g_errorText : "Unknown Direct X error";
    MessageBox(nullptr, text, APP_WINDOW_TITLE, MB_ICONINFORMATION);
    g_errorText = nullptr;
    // This result also covers a failed CreateWindowEx, so there may be no window to destroy.
    if (g_mainWindow) DestroyWindow(g_mainWindow);
    return 0;
  }
  // Sends WM_DESTROY to MainWindowProc, which releases whatever InitApplication had set up before
  // it failed.
  DestroyWindow(g_mainWindow);
  return 0;
}
