// Operations of other subsystems that the board text calls before their work has landed.
// Each body does only what its line says; the named work replaces it.
#pragma once

#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"

// Board figures: does nothing until the board figures are built (test-engine work).
void HideBoardFigures();
