/*
 * Drives the layer's hooks for tests and captures its trace. A sink, installed once, appends the
 * lines it receives to a shared list, from which the readers take copies under a lock. Reset puts
 * faults, clock, calendar, windows and the other seams back to their starting state, so it has to
 * come before a test arms faults or sets the clock. Times given in milliseconds are passed on in
 * microseconds.
 */
#include "platform/testing/seam.h"

#include <mutex>

#include "platform/testing/seam_d3d.h"
#include "platform/testing/seam_input.h"
#include "platform/testing/seam_kit.h"
#include "platform/testing/seam_sound.h"
#include "platform/win32/clock.h"
#include "platform/win32/layer_hooks.h"

namespace seam {
namespace {

struct Capture {
  // Guards lines, which the sink appends to and the readers copy.
  std::mutex lock;
  std::vector<std::string> lines;
  bool installed = false;
};
Capture& capture() {
  static Capture c;
  return c;
}

void installSink() {
  Capture& c = capture();
  if (c.installed) return;
  c.installed = true;
  platform::hooks::SetTraceSink([](std::string_view line) {
    Capture& cap = capture();
    std::lock_guard g(cap.lock);
    cap.lines.emplace_back(line);
  });
}

}  // namespace

void FailCall(std::string_view operation, HRESULT result, int nth) {
  platform::hooks::ArmFault(operation, result, nth);
}

void Reset() {
  platform::hooks::ClearFaults();
  installSink();
  {
    Capture& c = capture();
    std::lock_guard g(c.lock);
    c.lines.clear();
  }
  platform::hooks::UseVirtualClock(true, 0);
  platform::hooks::SetIdleStep(0);
  platform::hooks::UseSystemCalendarTime();
  platform::hooks::ResetWin32();
  platform::hooks::ClearMessageBoxes();
  platform::hooks::SetFileOpenedHook({});
  d3d::Reset();
  kit::ResetTextures();
  kit::ResetResources();
  ResetSound();
  ResetInput();
}

void UseVirtualClock(uint64_t startMs) { platform::hooks::UseVirtualClock(true, startMs * 1000); }
void AdvanceMs(uint64_t ms) { platform::hooks::AdvanceClock(ms * 1000); }
void AdvanceMicros(uint64_t micros) { platform::hooks::AdvanceClock(micros); }
void SetIdleStepMs(uint64_t ms) { platform::hooks::SetIdleStep(ms * 1000); }
void UseRealClock() { platform::hooks::UseVirtualClock(false); }

void SetLocalTime(int hour, int minute, int second) {
  // Drops an earlier fixed time first, so that the date kept below is the system's today and not
  // that of a previous call.
  platform::hooks::UseSystemCalendarTime();
  std::tm t = platform::LocalTime(platform::CalendarTime());
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;  // mktime finds whether summer time holds at that hour
  platform::hooks::SetCalendarTime(std::mktime(&t));
}

std::vector<std::string> TraceLines() {
  installSink();
  Capture& c = capture();
  std::lock_guard g(c.lock);
  return c.lines;
}

std::vector<std::string> TraceOf(std::string_view kind) {
  std::vector<std::string> out;
  // The space ends the kind, so asking for "wave" does not match a longer word that starts with
  // it.
  std::string prefix = std::string(kind) + " ";
  for (const std::string& line : TraceLines())
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

}  // namespace seam
