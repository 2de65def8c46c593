// The answer-entry grid as start-up uses it: the cursor column of every answer line.
// Typing, dragging and the cell layout come with the board's own work.
#pragma once

constexpr int BOARD_LINES = 10;

class CBoardGrid {
 public:
  void SetAllCursorColumns(int column);
  int  cursorColumn[BOARD_LINES] = {};
};

extern CBoardGrid g_boardGrid;
