// The tutor's entry point and start-up: WinMain checks the DirectX version, takes the
// settings, runs InitApplication and then the one message loop. sumroom/main.cpp calls it.
#pragma once

#include <cstdint>

#include "platform/win32/win_types.h"

struct DeviceInfo;
struct UserSettings;

constexpr const char* APP_WINDOW_TITLE = "Sumsprout";  // class name, title, box captions
constexpr int INIT_FAILED_BEFORE_WINDOW = 9;
constexpr unsigned int FRAME_RATE_CAP = 220;          // room frames a second with the counter
constexpr unsigned int FALLBACK_FRAME_MS = 33;        // room frame interval without it

extern DeviceInfo* g_deviceInfo;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
// 1; 9 for a failure before a usable window exists; else the failing later step's code.
int InitApplication(HINSTANCE instance, int showCommand);
// The settings the tutor runs on when "userdata.dat" cannot be read.
void TakeBuiltInSettings(UserSettings& settings);
// The box text of a DirectX version and platform id ("Operating System: ..." line and the
// DirectX line); true when the version is accepted.
bool DescribeDirectXVersion(DWORD version, DWORD platformId, char* text, int size);

// The loop's clock: the performance counter when it is there, else timeGetTime.
struct LoopClock {
  bool     perfCounter = false;
  uint32_t interval = 0;        // ticks per room frame
  float    secondsPerTick = 0;
  uint64_t deadline = 0;        // next room frame
  uint64_t previousPass = 0;    // the last drawn frame's pass: the render's dt
  uint64_t previousUpdate = 0;  // the last update's pass: the update's dt
  int      updateDue = 1;
};
void     InitLoopClock(LoopClock& clock);
uint64_t ReadLoopClock(const LoopClock& clock);
// One idle pass of the loop at the given time (input, then the scene of the state); 1 when
// it updated or drew, 0 when it had nothing to do before the next frame.
int      RunIdlePass(LoopClock& clock, uint64_t now);
// Whole milliseconds from now to the next frame's deadline (0 when it is due).
DWORD    IdleWaitMs(const LoopClock& clock, uint64_t now);
// The message loop until WM_QUIT; returns its exit code.
int      RunMessageLoop();
