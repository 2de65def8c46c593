// Operations of other subsystems that the test engine calls before their work has landed.
// Each body does only what its line says; the named work replaces it.
#pragma once

// The script runtime's clip-once player.
#include "sumroom/scripts/script_runner.h"

// Modes (interaction modes work): the answer slot keyboard entry starts on, and the last
// usable slot; nothing is kept until that work lands.
void SetLastAnswerSlot(int n);
void SelectAnswerSlot(int n);
