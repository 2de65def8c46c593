// The 3D text panel: 7 lines of 21 characters that the loading timers, the intro's credit
// pages, the keyboard guide and the hover help write. This edition keeps the text and the
// line flags; the glyph mapping, the placements' cell layout and the credit pages' texts
// come with the panel's own work.
#pragma once

constexpr int PANEL_LINES      = 7;
constexpr int PANEL_COLUMNS    = 21;
constexpr int PANEL_LINE_SLOT  = 22;  // 21 characters and a NUL
constexpr int PANEL_ON_BOARD   = 0;
constexpr int PANEL_INTRO      = 1;
constexpr int PANEL_SIDE       = 3;

extern char g_panelText[PANEL_LINES][PANEL_LINE_SLOT];
extern int  g_panelLineFlags[PANEL_LINES];
extern int  g_panelPlacement;
extern int  g_panelVisible;
extern int  g_panelCreditPage;  // the page ShowCreditPage last wrote, -1 before

void PlaceTextPanel(int placement);
// Pages 0..5; other values do nothing.
void ShowCreditPage(int page);
// Maps the flagged lines into g_panelGlyphs.
void MapPanelTextToGlyphs();
