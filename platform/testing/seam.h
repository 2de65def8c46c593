// The test seam: what in-process tests use to drive the layer. Linked by tests only.
// Each area of the layer adds its own seam header beside this one (seam_d3d.h, ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/win_types.h"

namespace seam {

// Makes the nth next call (1 = the next) of operation fail with result. Aborts the test
// with a message when no layer has a failure point of that name, so a misspelt name
// cannot leave a failure test passing because nothing ever failed.
void FailCall(std::string_view operation, HRESULT result, int nth = 1);
// Clears every area of the layer: armed failures, captured trace lines, the virtual clock
// (on, at 0, no idle step), windows, classes, queued messages, timers, message boxes and
// the file-opened hook, a fixed local time; the simulated card, renderer and counts (seam::d3d::Reset); the
// named textures and added resources; the mounted volumes; keys, mouse and focus.
// The one call a test's SetUp makes.
void Reset();

// Virtual clock.
void UseVirtualClock(uint64_t startMs = 0);
void AdvanceMs(uint64_t ms);
void AdvanceMicros(uint64_t micros);
// Every idle pass of the loop (a PeekMessage that finds nothing) moves the clock by ms.
void SetIdleStepMs(uint64_t ms);
void UseRealClock();
// The local wall time becomes hour:minute:second of today (the date is kept), moving on
// with the layer clock; Reset returns to the system's time.
void SetLocalTime(int hour, int minute, int second);

// Trace lines captured since the last Reset ("<kind> <text>").
std::vector<std::string> TraceLines();
// Captured lines of one kind, without the kind prefix.
std::vector<std::string> TraceOf(std::string_view kind);

}  // namespace seam
