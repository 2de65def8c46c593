// The layer's own switches behind layer.h, for the test seam (platform/testing/) only.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include <vector>

#include "platform/win32/win_types.h"

union SDL_Event;

namespace platform::hooks {

// Every trace line also goes to this sink while one is set (empty function: none).
void SetTraceSink(std::function<void(std::string_view line)> sink);

// Arms operation's nth next call (1 = the next one) to fail with result; aborts when no
// call of the layer takes faults under that name (failure_points.h).
void ArmFault(std::string_view operation, HRESULT result, int nth = 1);
void ClearFaults();

// Virtual clock: while on, NowMicros only moves by AdvanceClock and by the idle step.
void UseVirtualClock(bool on, uint64_t startMicros = 0);
void AdvanceClock(uint64_t micros);
void SetIdleStep(uint64_t micros);  // 0: idle passes do not move the clock
bool VirtualClockOn();
// Calendar time (CalendarTime, and so the local time): now becomes the given time, which
// the layer clock then carries forward; UseSystemCalendarTime goes back to the system's.
void SetCalendarTime(std::time_t now);
void UseSystemCalendarTime();

// Win32 windows and queue: drops every window (without WM_DESTROY), class, queued
// message, timer, the quit flag and the input script. SDL event listeners stay: the
// parts that added them remove them.
void ResetWin32();
// Hands an event to the pump's listeners at the next PeekMessage, as if SDL had read it.
void InjectSdlEvent(const SDL_Event& event);
size_t ArmedTimerCount();
// Runs text as the input script (its clock starts at the first shown window, as a
// SUMROOM_INPUT_SCRIPT file's does); returns the parse error, empty when none.
std::string UseInputScript(std::string_view text);
// Events the script's hand-out has looked at or moved since the last reset (tests check
// that it grows linearly with the events due).
uint64_t InputScriptSteps();

// Called by CreateFileA between opening a file and locking it (empty function: none),
// so a test can replace the file in that moment.
void SetFileOpenedHook(std::function<void(const std::string& path)> hook);

// Every message box shown since the last ClearMessageBoxes.
struct MessageBoxRecord {
  std::string caption;
  std::string text;
  UINT type = 0;
  HWND owner = nullptr;
};
std::vector<MessageBoxRecord> MessageBoxes();
void ClearMessageBoxes();

}  // namespace platform::hooks
