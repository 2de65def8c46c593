// The Win32 and C clocks over the layer clock (clock.h).
#include "platform/win32/clock.h"

#include <chrono>
#include <thread>

#include "platform/win32/layer.h"
#include "platform/win32/layer_hooks.h"

DWORD timeGetTime() { return static_cast<DWORD>(platform::NowMicros() / 1000); }

DWORD GetTickCount() { return timeGetTime(); }

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  // Tests arm this to run the tutor on its timeGetTime fallback.
  if (platform::TakeFault("QueryPerformanceFrequency")) return FALSE;
  frequency->QuadPart = 1000000;
  return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* counter) {
  if (!counter) return FALSE;
  counter->QuadPart = static_cast<LONGLONG>(platform::NowMicros());
  return TRUE;
}

void Sleep(DWORD ms) {
  if (platform::hooks::VirtualClockOn()) {
    platform::hooks::AdvanceClock(uint64_t(ms) * 1000);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void WaitForOtherProcess(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

namespace platform {

namespace {

// The calendar time at layer clock 0: the system's, read once, unless a test fixed it.
struct CalendarBase {
  bool        fixed = false;
  std::time_t fixedBase = 0;
};
CalendarBase& calendarBase() {
  static CalendarBase b;
  return b;
}

std::time_t layerSeconds() { return static_cast<std::time_t>(NowMicros() / 1000000); }

}  // namespace

std::time_t CalendarTime(std::time_t* out) {
  // The system's time is read once; after that the layer clock carries it forward.
  static const std::time_t systemBase = std::time(nullptr) - layerSeconds();
  const CalendarBase& b = calendarBase();
  std::time_t t = (b.fixed ? b.fixedBase : systemBase) + layerSeconds();
  if (out) *out = t;
  return t;
}

namespace hooks {

void SetCalendarTime(std::time_t now) {
  calendarBase() = {true, now - layerSeconds()};
}

void UseSystemCalendarTime() { calendarBase() = {}; }

}  // namespace hooks

std::tm LocalTime(std::time_t t) {
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

std::tm UtcTime(std::time_t t) {
  std::tm out{};
  gmtime_r(&t, &out);
  return out;
}

}  // namespace platform
