// The test seam's Win32 part: message boxes shown, running the message loop, SDL events
// for the pump's listeners, and the input script. Linked by tests only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/layer_hooks.h"
#include "platform/win32/win_types.h"

union SDL_Event;

namespace seam {

using MessageBoxRecord = platform::hooks::MessageBoxRecord;
// Boxes shown since the last Reset, oldest first.
std::vector<MessageBoxRecord> MessageBoxes();

// What a run of the loop ended with.
struct LoopResult {
  int dispatched = 0;             // messages handed to DispatchMessage
  std::optional<int> quitCode;    // set when WM_QUIT was taken
};
// Runs the tutor's loop shape: PeekMessage (PM_REMOVE) then Translate/Dispatch, for the
// given number of passes (each PeekMessage call is one pass), stopping at WM_QUIT.
LoopResult PumpMessages(int passes);
// Runs the loop while the virtual clock moves ms forward in steps of stepMs: at each step
// every pending message is dispatched, then the clock advances (idle passes move it too
// when an idle step is set; Reset sets none). Stops at WM_QUIT.
LoopResult RunForMs(uint64_t ms, uint64_t stepMs = 1);

// The pump hands event to its listeners at the next PeekMessage.
void InjectSdlEvent(const SDL_Event& event);

// Timers armed and not yet fired or killed.
size_t ArmedTimers();

// Runs text as the input script (its clock starts at the first shown window, as a
// SUMROOM_INPUT_SCRIPT file's does); returns the parse error, empty when none.
std::string UseInputScript(std::string_view text);
// Events the script's hand-out has looked at or moved since the last reset.
uint64_t InputScriptSteps();

// Called by CreateFileA between opening a file and locking it (empty function: none), so a
// test can replace the file in that moment. Reset clears it.
void SetFileOpenedHook(std::function<void(const std::string& path)> hook);

}  // namespace seam
