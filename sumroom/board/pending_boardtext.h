// Operations of other subsystems that the board text calls before their work has landed.
// Each body does only what its line says; the named work replaces it.
#pragma once

#include "platform/d3d/d3dtypes.h"

// The text panel's backing box (the room's box list names it with its work).
constexpr int ROOM_BOX_PANEL = 38;

// The room box's position and size (the room's CRoomBox::GetPosition and GetSize replace
// these); until the room's boxes exist they answer from the room's box table for the
// board, the panel backing, the door and the screen, and zero for other boxes.
D3DVECTOR GetRoomBoxPosition(int kind);
D3DVECTOR GetRoomBoxSize(int kind);

// The control buttons' hit rectangles {xMin, yMax, xMax, yMin}; the room's LayoutControlPanel
// fills them (room work replaces this definition).
struct PanelHitRect {
  int xMin, yMax, xMax, yMin;
};
extern PanelHitRect g_panelHitRects[18];

// Board figures: does nothing until the board figures are built (test-engine work).
void HideBoardFigures();
