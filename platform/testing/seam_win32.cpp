/*
 * Drives a message loop for tests and forwards the other seam calls to platform::hooks.
 * PumpMessages and RunForMs both repeat pass, which takes at most one message and adds to the
 * caller's LoopResult. The first limits the number of peeks; the second empties the queue between
 * clock steps.
 */
#include "platform/testing/seam_win32.h"

#include <algorithm>

#include "platform/win32/layer.h"
#include "platform/win32/windows.h"

namespace seam {

std::vector<MessageBoxRecord> MessageBoxes() { return platform::hooks::MessageBoxes(); }

namespace {
// One pass; false when WM_QUIT was taken.
bool pass(LoopResult& r, bool& gotMessage) {
  MSG msg{};
  gotMessage = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
  if (!gotMessage) return true;
  if (msg.message == WM_QUIT) {
    r.quitCode = static_cast<int>(msg.wParam);
    return false;
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
  ++r.dispatched;
  return true;
}
}  // namespace

LoopResult PumpMessages(int passes) {
  LoopResult r;
  bool got = false;
  for (int i = 0; i < passes; ++i)
    if (!pass(r, got)) break;
  return r;
}

LoopResult RunForMs(uint64_t ms, uint64_t stepMs) {
  LoopResult r;
  if (stepMs == 0) stepMs = 1;
  uint64_t done = 0;
  for (;;) {
    bool got = true;
    while (got)
      if (!pass(r, got)) return r;
    // Tested after the drain, so messages due at the final step are still dispatched, and ms = 0
    // drains once.
    if (done >= ms) return r;
    // Cuts the last step short: ms = 10 with stepMs = 4 advances 4, 4, 2.
    uint64_t step = std::min(stepMs, ms - done);
    platform::hooks::AdvanceClock(step * 1000);
    done += step;
  }
}

void InjectSdlEvent(const SDL_Event& event) { platform::hooks::InjectSdlEvent(event); }

size_t ArmedTimers() { return platform::hooks::ArmedTimerCount(); }

std::string UseInputScript(std::string_view text) { return platform::hooks::UseInputScript(text); }
uint64_t InputScriptSteps() { return platform::hooks::InputScriptSteps(); }

void SetFileOpenedHook(std::function<void(const std::string& path)> hook) {
  platform::hooks::SetFileOpenedHook(std::move(hook));
}

}  // namespace seam
