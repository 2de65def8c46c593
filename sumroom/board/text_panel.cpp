#include "sumroom/board/text_panel.h"

char g_panelText[PANEL_LINES][PANEL_LINE_SLOT];
int  g_panelLineFlags[PANEL_LINES];
int  g_panelPlacement = PANEL_ON_BOARD;
int  g_panelVisible = 0;
int  g_panelCreditPage = -1;

void PlaceTextPanel(int placement) {
  g_panelPlacement = placement;
  g_panelVisible = 1;
}

void ShowCreditPage(int page) {
  if (page < 0 || page > 5) return;
  g_panelCreditPage = page;
}

void MapPanelTextToGlyphs() {}
