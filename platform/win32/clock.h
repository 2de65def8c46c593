// The clocks the tutor reads: all of them are views of platform::NowMicros, so the
// virtual clock (SUMROOM_CLOCK_STEP_MS, the test seam) moves them together.
// Milliseconds and the counter start near 0 when the layer starts.
#pragma once

#include <ctime>

#include "platform/win32/win_types.h"

// Milliseconds, wrapping at 2^32 as the originals do.
DWORD timeGetTime();
DWORD GetTickCount();
// Ticks per second: 1,000,000 (well below 2^32). Always TRUE.
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Microseconds since the layer started. Always TRUE.
BOOL QueryPerformanceCounter(LARGE_INTEGER* counter);
// Real sleep with the real clock; under the virtual clock it advances that clock instead.
void Sleep(DWORD ms);
// Waits ms of real time, also under the virtual clock: for a lock another process holds
// for a moment, which only real time releases.
void WaitForOtherProcess(DWORD ms);

namespace platform {
// Calendar time in seconds since 1970 (UTC): the system's time when the layer started
// plus the layer clock's seconds since, so the virtual clock moves it too.
std::time_t CalendarTime(std::time_t* out = nullptr);
// The local broken-down time of a calendar time (thread-safe copy of localtime).
std::tm LocalTime(std::time_t t);
// The same in UTC.
std::tm UtcTime(std::time_t t);
}  // namespace platform
