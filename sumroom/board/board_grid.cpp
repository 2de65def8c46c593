#include "sumroom/board/board_grid.h"


CBoardGrid::CBoardGrid() = default;

void CBoardGrid::SetRect(const D3DVECTOR& p, const D3DVECTOR& s) {
  boardRect.left = static_cast<int32_t>(p.x);
  boardRect.top = static_cast<int32_t>(p.y + s.y);
  boardRect.right = static_cast<int32_t>(p.x + s.z);
  boardRect.bottom = static_cast<int32_t>(p.y);
}

void CBoardGrid::GetPalettePos(D3DVECTOR& out, int tile) const {
  if (tile >= 0 && tile < PALETTE_TILE_COUNT) out = palettePos[tile];
}

void CBoardGrid::SetAllCursorColumns(int column) {
  for (int& c : cursorColumn) c = column;
}
