// The 3D text panel: 7 lines of 21 cells that the loading timers, the intro's credit pages,
// the keyboard guide and the hover help over the control buttons write, laid out on the
// door (intro), on its backing beside the board, or on the lowered screen. The glyph pass
// draws g_panelGlyphs at g_panelCellPos while g_panelVisible is 1.
#pragma once

#include "sumroom/board/board_globals.h"

constexpr int PANEL_ON_BOARD = 0;
constexpr int PANEL_INTRO    = 1;
constexpr int PANEL_SIDE     = 3;

constexpr int CREDIT_PAGE_COUNT = 6;

extern const float g_panelSideColumnX[PANEL_CELL_COUNT];

// Lays the panel out for a placement; any other value hides it and records PANEL_ON_BOARD.
void PlaceTextPanel(int placement);
// Blanks every line, maps all seven, then unflags them.
void ClearTextPanel();
// Pages 0..5 into lines 0..3; other values do nothing.
void ShowCreditPage(int page);
// Help of the control button under the cursor beside the board, or the panel hidden.
void ShowHoverHelp(int x, int y);
// The control button 0..17 under the point, or -1.
int  HitTestControlButtons(int x, int y);
// Maps the flagged lines into g_panelGlyphs; unknown characters become NUL.
void MapPanelTextToGlyphs();
// Line := text up to its NUL (at most 21 characters), then blanks to its full 21 columns,
// so that nothing of a longer earlier line is left behind.
void WritePanelLine(int line, const char* text);
