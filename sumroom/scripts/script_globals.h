// The script runtime's run globals: every one is defined in script_globals.cpp and
// declared `extern` in the header of the module that owns it (help_guide.h, ...).
// Start-up gives them their first values through ResetScriptGlobals; tests call it too.
#pragma once

// Sets every script global to its first value (the value it has before WinMain).
void ResetScriptGlobals();
