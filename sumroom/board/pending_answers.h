// Operations of other subsystems that the answer entry calls before their work has landed.
// Each body does only what its line says; the named work replaces it.
#pragma once

// Interaction modes (modes work): a left press the board did not take; does nothing until
// the panel clicks are built.
void HandlePanelClick();
// Interaction modes (modes work): only g_mouseMode is set until the mode work lands.
void SetLookMouseMode();
void SetCursorMouseMode();
