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

namespace platform {

std::time_t CalendarTime(std::time_t* out) {
  // The system's time is read once; after that the layer clock carries it forward.
  static const std::time_t start = std::time(nullptr) - static_cast<std::time_t>(NowMicros() / 1000000);
  std::time_t t = start + static_cast<std::time_t>(NowMicros() / 1000000);
  if (out) *out = t;
  return t;
}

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
