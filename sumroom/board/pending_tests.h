// Operations of other subsystems that the test engine calls before their work has landed.
// Each body does only what its line says; the named work replaces it.
#pragma once

// The script runtime's clip-once player.
#include "sumroom/scripts/script_runner.h"

// The answer slots (SetLastAnswerSlot, SelectAnswerSlot) are the shell's, panel_lights.h.
#include "sumroom/shell/panel_lights.h"
