#include "sumroom/board/board_grid.h"

void CBoardGrid::SetAllCursorColumns(int column) {
  for (int& c : cursorColumn) c = column;
}
