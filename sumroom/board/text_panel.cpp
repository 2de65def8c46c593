#include "sumroom/board/text_panel.h"

void PlaceTextPanel(int placement) {
  g_panelPlacement = placement;
  g_panelVisible = 1;
}

void ShowCreditPage(int page) {
  if (page < 0 || page > 5) return;
  g_panelCreditPage = page;
}

void MapPanelTextToGlyphs() {}
