// The test seam: what in-process tests use to drive the layer. Linked by tests only.
// Each area of the layer adds its own seam header beside this one (seam_d3d.h, ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/win_types.h"

namespace seam {

// Makes the nth next call (1 = the next) of operation fail with result.
void FailCall(std::string_view operation, HRESULT result, int nth = 1);
// Clears armed failures, captured trace lines, the virtual clock (on, at 0), windows,
// classes, queued messages, timers and message boxes; call from SetUp.
void Reset();

// Virtual clock.
void UseVirtualClock(uint64_t startMs = 0);
void AdvanceMs(uint64_t ms);
void UseRealClock();

// Trace lines captured since the last Reset ("<kind> <text>").
std::vector<std::string> TraceLines();
// Captured lines of one kind, without the kind prefix.
std::vector<std::string> TraceOf(std::string_view kind);

}  // namespace seam
