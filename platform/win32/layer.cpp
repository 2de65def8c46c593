// Trace, failure points and the layer clock (see layer.h).
#include "platform/win32/layer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/win32/failure_points.h"
#include "platform/win32/layer_hooks.h"

namespace platform {
namespace {

// The lock guards every field here. opened records that opening the file was tried, not that it
// worked: after a failed fopen, file stays null and later lines skip it.
struct TraceState {
  std::mutex lock;
  std::FILE* file = nullptr;
  bool opened = false;
  std::function<void(std::string_view)> sink;
};
// The static is built on first use, so tracing also works from another file's static initialiser.
TraceState& traceState() {
  static TraceState s;
  return s;
}

struct FaultState {
  std::mutex lock;
  // Per operation: countdowns to the calls that fail, with their results.
  std::map<std::string, std::vector<std::pair<int, HRESULT>>, std::less<>> armed;
};
FaultState& faultState() {
  static FaultState s;
  return s;
}

// Times are in microseconds. start is set when clockState() first runs, so the real clock counts
// from the first clock call, not from process start.
struct ClockState {
  std::mutex lock;
  bool initialised = false;
  bool isVirtual = false;
  uint64_t virtualNow = 0;
  uint64_t idleStep = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
ClockState& clockState() {
  static ClockState s;
  return s;
}

// SUMROOM_CLOCK_STEP_MS turns the virtual clock on for a whole run.
void initClockLocked(ClockState& c) {
  if (c.initialised) return;
  c.initialised = true;
  if (const char* step = std::getenv("SUMROOM_CLOCK_STEP_MS"); step && *step) {
    char* end = nullptr;
    long ms = std::strtol(step, &end, 10);
    // The whole value must be a positive number: "16" gives an idleStep of 16000, while "16ms",
    // "0" or "-5" leave the real clock running.
    if (end && *end == '\0' && ms > 0) {
      c.isVirtual = true;
      c.idleStep = static_cast<uint64_t>(ms) * 1000;
    }
  }
}

}  // namespace

void Trace(std::string_view kind, std::string_view text) {
  TraceState& t = traceState();
  // Held until the sink returns, which keeps lines whole and in order across threads. The mutex is
  // not recursive, so a sink must not call Trace or SetTraceSink.
  std::lock_guard g(t.lock);
  std::string line;
  line.reserve(kind.size() + 1 + text.size());
  line.append(kind).append(" ").append(text);
  if (!t.opened) {
    t.opened = true;
    if (const char* path = std::getenv("SUMROOM_TRACE"); path && *path) t.file = std::fopen(path, "a");
  }
  if (t.file) {
    std::fprintf(t.file, "%s\n", line.c_str());
    // Flushed per line so that the trace survives a crash or abort.
    std::fflush(t.file);
  }
  if (t.sink) t.sink(line);
}

std::string TraceQuote(std::string_view value) {
  std::string out = "\"";
  for (char ch : value) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += ch;
    }
  }
  out += '"';
  return out;
}

// Each call lowers every countdown armed for the operation and removes those that reach zero.
// Armed with nth 1 and 3, the first call returns the first result, the second returns nothing and
// the third returns the other. If two reach zero together, both are spent and the one armed later
// is returned.
std::optional<HRESULT> TakeFault(std::string_view operation) {
  FaultState& f = faultState();
  std::lock_guard g(f.lock);
  auto it = f.armed.find(operation);
  if (it == f.armed.end()) return std::nullopt;
  std::optional<HRESULT> result;
  auto& list = it->second;
  for (auto e = list.begin(); e != list.end();) {
    if (--e->first == 0) {
      result = e->second;
      e = list.erase(e);
    } else {
      ++e;
    }
  }
  if (list.empty()) f.armed.erase(it);
  return result;
}

uint64_t NowMicros() {
  ClockState& c = clockState();
  std::lock_guard g(c.lock);
  initClockLocked(c);
  if (c.isVirtual) return c.virtualNow;
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - c.start).count());
}

void ClockIdleTick() {
  ClockState& c = clockState();
  std::lock_guard g(c.lock);
  initClockLocked(c);
  if (c.isVirtual) c.virtualNow += c.idleStep;
}

namespace hooks {

void SetTraceSink(std::function<void(std::string_view)> sink) {
  TraceState& t = traceState();
  std::lock_guard g(t.lock);
  t.sink = std::move(sink);
}

// nth counts from the moment of arming, not from an earlier fault's turn; values below 1 count as
// 1, since a countdown starting at 0 would go negative and never fire.
void ArmFault(std::string_view operation, HRESULT result, int nth) {
  if (!IsFailurePoint(operation)) {
    std::fprintf(stderr, "ArmFault: no call of the layer fails under the name \"%.*s\" (platform/win32/failure_points.cpp)\n",
                 static_cast<int>(operation.size()), operation.data());
    std::abort();
  }
  FaultState& f = faultState();
  std::lock_guard g(f.lock);
  f.armed[std::string(operation)].emplace_back(nth < 1 ? 1 : nth, result);
}

void ClearFaults() {
  FaultState& f = faultState();
  std::lock_guard g(f.lock);
  f.armed.clear();
}

void UseVirtualClock(bool on, uint64_t startMicros) {
  ClockState& c = clockState();
  std::lock_guard g(c.lock);
  // Marks the environment as read, so a later clock call cannot undo this choice with
  // SUMROOM_CLOCK_STEP_MS.
  c.initialised = true;
  c.isVirtual = on;
  c.virtualNow = startMicros;
  // Turning the clock on keeps a step set earlier; only turning it off clears it.
  if (!on) c.idleStep = 0;
}

void AdvanceClock(uint64_t micros) {
  ClockState& c = clockState();
  std::lock_guard g(c.lock);
  initClockLocked(c);
  // Without the virtual clock this changes nothing NowMicros returns, and UseVirtualClock
  // overwrites the sum.
  c.virtualNow += micros;
}

void SetIdleStep(uint64_t micros) {
  ClockState& c = clockState();
  std::lock_guard g(c.lock);
  initClockLocked(c);
  c.idleStep = micros;
}

bool VirtualClockOn() {
  ClockState& c = clockState();
  std::lock_guard g(c.lock);
  initClockLocked(c);
  return c.isVirtual;
}

}  // namespace hooks
}  // namespace platform
