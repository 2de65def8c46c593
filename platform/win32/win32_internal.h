// Links between the Win32 parts of the layer (window, queue, input script, message box);
// not for the tutor or other layer folders.
#pragma once

#include <cstdint>
#include <string>

namespace platform::detail {

// The first ShowWindow (or WS_VISIBLE window) starts the input script's clock.
void OnWindowShown();
// How many `close` events of the input script are due now (each taken once).
int TakeDueScriptCloses();
// Drops the input script and its clock start (test seam).
void ResetInputScript();
// "0x1001"-style text of a handle for trace lines.
std::string HandleText(const void* handle);

}  // namespace platform::detail
