// The glyph passes of the room render: the test board (text, status line, carry digits and
// the palette), the lesson board, the 3D cursor and the text panel, each one model draw
// per filled cell on g_d3dDevice. RenderRoomScene runs them in its light-0 group; the intro
// draws the panel with its credit offset.
#pragma once

#include "platform/d3d/d3dtypes.h"

// In MODE_TEST: by the test state, the test text, status line and carry digits; the
// palette's twelve tiles in every state.
void RenderTestBoardGlyphs();
// In MODE_LEARN and MODE_HELP: the lesson board by its layout mode (nothing, a linear
// string or the 10 x 15 grid with its carry digits).
void RenderLessonGlyphs();
// The pointer, or the character or carry digit on the mouse, at the 3D cursor.
void Render3DCursor();
// The panel's flagged lines while g_panelVisible is 1.
void RenderPanelGlyphs();
// The same, every cell moved by offset.
void RenderPanelGlyphsAt(const D3DVECTOR& offset);
