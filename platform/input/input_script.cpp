// The input script reader (input_script.h).
#include "platform/input/input_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/input/dik_codes.h"
#include "platform/win32/layer.h"
#include "platform/win32/layer_hooks.h"
#include "platform/win32/win32_internal.h"

namespace platform {
namespace {

// Counts on Close being the last enumerator. A kind added after it would index past the end of the
// queues array.
constexpr size_t SCRIPT_KIND_COUNT = static_cast<size_t>(ScriptKind::Close) + 1;

// One queue per kind, in time order, with the next event to hand out: a due run is
// handed out at once, so thousands of events due together cost linear work.
struct ScriptQueue {
  std::vector<ScriptEvent> events;
  size_t next = 0;
};

// The script's events and its clock. Events can be set before or after a window is shown, but none
// is handed out until shown is true.
struct ScriptState {
  bool shown = false;
  uint64_t shownAtMicros = 0;
  bool active = false;
  std::array<ScriptQueue, SCRIPT_KIND_COUNT> queues;
  uint64_t steps = 0;  // events looked at or moved by the hand-out
};
ScriptState& state() {
  static ScriptState s;
  return s;
}

// Drops whatever was still waiting, then splits the events by kind. The input must already be in
// time order, since each queue keeps the order it is given and the hand-out relies on it.
void setPending(ScriptState& s, std::vector<ScriptEvent> events) {
  for (ScriptQueue& q : s.queues) q = ScriptQueue{};
  for (ScriptEvent& e : events) s.queues[static_cast<size_t>(e.kind)].events.push_back(std::move(e));
}

// Splits at runs of white space and never yields an empty field. A carriage return counts as white
// space, so lines ending in CRLF parse like the others. The views point into the caller's text and
// must not outlive it.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

template <typename T>
bool number(std::string_view s, T& out, int base = 10) {
  // The whole field has to be a number in range for T: "12x" fails because parsing stops at the x.
  // A minus sign passes for the signed dx and dy but not for the unsigned time.
  if (!s.empty() && s.front() == '+') return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out.append(s);
  out += '"';
  return out;
}

// Fills e from the fields after the time and kind; returns an error text or "".
std::string parseArgs(ScriptEvent& e, std::string_view kind, const std::vector<std::string_view>& a) {
  auto downUp = [&](std::string_view w, bool allowTap, bool& tap) -> bool {
    tap = false;
    if (w == "down") e.down = true;
    else if (w == "up") e.down = false;
    else if (allowTap && w == "tap") tap = e.down = true;
    else return false;
    return true;
  };
  bool tap = false;
  if (kind == "key") {
    e.kind = ScriptKind::Key;
    if (a.size() != 2) return "key needs a key and tap, down or up";
    std::string_view k = a[0];
    // A code such as 0x1C gives keyCode 28 and leaves keyName empty. A bare "0x" is too short for
    // this branch and is tried as a name.
    if (k.size() > 2 && k[0] == '0' && (k[1] == 'x' || k[1] == 'X')) {
      int code = 0;
      if (!number(k.substr(2), code, 16) || code < 1 || code > 0xFF) return "key code " + quoted(k) + " is not 0x01 to 0xFF";
      e.keyCode = code;
    } else {
      for (char ch : k)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return "key name " + quoted(k) + " is not a DIK name";
      for (char ch : k) e.keyName += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      // A misspelt key would otherwise be dropped silently when it falls due.
      if (!platform::input::DikFromName(e.keyName)) return "key name " + quoted(k) + " is not a DIK name";
    }
    if (!downUp(a[1], true, tap)) return "key action " + quoted(a[1]) + " is not tap, down or up";
    // "tap" is a signal to ParseInputScript, not an error text. The caller must test for it before
    // it treats a non-empty result as a failure.
    return tap ? "tap" : "";
  }
  if (kind == "mouse") {
    e.kind = ScriptKind::Mouse;
    if (a.size() != 2 || !number(a[0], e.dx) || !number(a[1], e.dy)) return "mouse needs two whole numbers (dx dy)";
    return "";
  }
  if (kind == "button") {
    e.kind = ScriptKind::Button;
    if (a.size() != 2) return "button needs 0 or 1 and down or up";
    if (a[0] != "0" && a[0] != "1") return "button " + quoted(a[0]) + " is not 0 (left) or 1 (right)";
    e.button = a[0] == "1" ? 1 : 0;
    if (!downUp(a[1], false, tap)) return "button action " + quoted(a[1]) + " is not down or up";
    return "";
  }
  if (kind == "screenshot") {
    e.kind = ScriptKind::Screenshot;
    if (a.size() != 1) return "screenshot needs one file name";
    std::string_view f = a[0];
    if (f.find('/') != std::string_view::npos || f.find('\\') != std::string_view::npos || f == "." || f == "..")
      return "screenshot file " + quoted(f) + " must be a plain file name";
    e.file = std::string(f);
    return "";
  }
  if (kind == "close") {
    e.kind = ScriptKind::Close;
    if (!a.empty()) return "close takes nothing after it";
    return "";
  }
  return "unknown event " + quoted(kind) + " (key, mouse, button, screenshot or close)";
}

// A script line is some 20 bytes: this holds about 200,000 events, hours of input.
constexpr size_t INPUT_SCRIPT_MAX_BYTES = 4 << 20;

void loadFromEnvironment() {
  const char* path = std::getenv("SUMROOM_INPUT_SCRIPT");
  if (!path || !*path) return;
  std::ifstream in(path, std::ios::binary);
  std::string message;
  ScriptParse parsed;
  // One byte past the bound is read, so a longer file (a huge or sparse one) is told at once.
  std::string text(in ? INPUT_SCRIPT_MAX_BYTES + 1 : 0, '\0');
  if (in) in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets both the end and fail flags, so eof() tells a normal short
  // read from a real failure, and gcount() gives the true length. A file that did not open has
  // neither a good state nor eof, and is reported below.
  text.resize(in || in.eof() ? static_cast<size_t>(in.gcount()) : 0);
  if (!in && !in.eof()) {
    message = "cannot be read";
  } else if (text.size() > INPUT_SCRIPT_MAX_BYTES) {
    message = "cannot be read: longer than " + std::to_string(INPUT_SCRIPT_MAX_BYTES) + " bytes";
  } else {
    parsed = ParseInputScript(text);
    message = parsed.error;
  }
  if (!message.empty()) {
    std::string full = std::string("SUMROOM_INPUT_SCRIPT ") + path + ": " + message;
    Trace("script", "error " + TraceQuote(full));
    std::fprintf(stderr, "%s\n", full.c_str());
    std::fflush(stderr);
    // Ends the process without running destructors or exit handlers, which is why stderr is
    // flushed first.
    std::_Exit(2);
  }
  // Reached only when the whole script has parsed, so a faulty script never becomes active.
  ScriptState& s = state();
  s.active = true;
  setPending(s, std::move(parsed.events));
}

}  // namespace

// Reads line by line and is all or nothing: the first bad line empties the event list and sets the
// error. Blank and comment-only lines are skipped but still counted, so reported line numbers
// match the text.
ScriptParse ParseInputScript(std::string_view text) {
  ScriptParse out;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // The cut is made wherever the '#' stands, so a screenshot name cannot contain one.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto f = fieldsOf(line);
    if (f.empty()) {
      if (end == text.size()) break;
      continue;
    }
    auto fail = [&](const std::string& why) {
      out.events.clear();
      out.error = "line " + std::to_string(lineNo) + ": " + why;
      return out;
    };
    ScriptEvent e;
    e.line = lineNo;
    if (!number(f[0], e.atMs)) return fail("time " + quoted(f[0]) + " is not a whole number of milliseconds");
    if (f.size() < 2) return fail("an event is missing after the time");
    std::vector<std::string_view> args(f.begin() + 2, f.end());
    std::string err = parseArgs(e, f[1], args);
    if (err == "tap") {
      // The up event's time must not wrap round to before the down.
      if (e.atMs > UINT32_MAX - SCRIPT_TAP_MS)
        return fail("a tap at " + std::string(f[0]) + " ms would end after the last time, " +
                    std::to_string(UINT32_MAX) + " ms");
      // One tap line becomes two events with the same key and line number: a tap at 1000 is down
      // at 1000 and up at 1030. The latest time accepted for a tap is 4294967265.
      ScriptEvent up = e;
      up.down = false;
      up.atMs = e.atMs + SCRIPT_TAP_MS;
      out.events.push_back(e);
      out.events.push_back(up);
    } else if (!err.empty()) {
      return fail(err);
    } else {
      out.events.push_back(e);
    }
    if (end == text.size()) break;
  }
  // Lines may come in any order, and a tap's release can fall after the next line's event: A
  // tapped at 0 and B down at 10 sort as 0, 10, 30. Stability keeps events of equal time in script
  // order.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.atMs < b.atMs; });
  return out;
}

std::vector<ScriptEvent> TakeDueScriptEvents(ScriptKind kind) {
  ScriptState& s = state();
  std::vector<ScriptEvent> due;
  ScriptQueue& q = s.queues[static_cast<size_t>(kind)];
  if (!s.shown || q.next == q.events.size()) return due;
  // Whole milliseconds, rounded down, so an event is never handed out early: at 29.9 ms an event
  // timed 30 still waits.
  const uint64_t elapsedMs = (NowMicros() - s.shownAtMicros) / 1000;
  size_t end = q.next;
  while (end < q.events.size() && q.events[end].atMs <= elapsedMs) ++end;  // in time order
  // Counts the events taken plus one for the check that ended the scan, so three due events add 4.
  // Calls that return early above add nothing.
  s.steps += end - q.next + 1;
  // The events are moved out, leaving emptied entries in the queue. Advancing next past them is
  // what stops a second hand-out.
  due.assign(std::make_move_iterator(q.events.begin() + static_cast<std::ptrdiff_t>(q.next)),
             std::make_move_iterator(q.events.begin() + static_cast<std::ptrdiff_t>(end)));
  q.next = end;
  if (q.next == q.events.size()) q = ScriptQueue{};  // all handed out: free them
  return due;
}

bool InputScriptActive() { return state().active; }

// Looks only at what is left in the queue, not at the clock, so it is also true before any window
// is shown.
bool InputScriptTakesScreenshots() {
  const ScriptQueue& q = state().queues[static_cast<size_t>(ScriptKind::Screenshot)];
  return q.next < q.events.size();
}

// The first call fixes time zero for the script, and later windows do not move it. A script
// already set through UseInputScript keeps the environment variable from being read.
void detail::OnWindowShown() {
  ScriptState& s = state();
  if (s.shown) return;
  s.shown = true;
  s.shownAtMicros = NowMicros();
  if (!s.active) loadFromEnvironment();
}

int detail::TakeDueScriptCloses() { return static_cast<int>(TakeDueScriptEvents(ScriptKind::Close).size()); }

// Also forgets that a window was shown, so the next one restarts the clock and may load the
// environment's script again.
void detail::ResetInputScript() { state() = ScriptState{}; }

namespace hooks {

// On an error the previous script stays in place. On success the clock is not restarted: if a
// window was shown 500 ms ago, events timed up to 500 are due at once.
std::string UseInputScript(std::string_view text) {
  ScriptParse parsed = ParseInputScript(text);
  if (!parsed.error.empty()) return parsed.error;
  ScriptState& s = state();
  s.active = true;
  setPending(s, std::move(parsed.events));
  return "";
}

uint64_t InputScriptSteps() { return state().steps; }

}  // namespace hooks
}  // namespace platform
