// The shell's run globals: every one is defined in shell_globals.cpp and declared `extern`
// in the header of the module that owns it (app_state.h, display.h, ...). Start-up gives
// them their first values through ResetShellGlobals; tests call it between runs.
#pragma once

// Sets every shell global to its first value (the value it has before WinMain).
void ResetShellGlobals();
