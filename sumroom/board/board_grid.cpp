#include "sumroom/board/board_grid.h"

CBoardGrid g_boardGrid;

void CBoardGrid::SetAllCursorColumns(int column) {
  for (int& c : cursorColumn) c = column;
}
