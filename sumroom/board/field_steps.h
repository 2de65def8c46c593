// The edit steps shared by the left-to-right and right-to-left field edits of the grid,
// named as the field rules name them (shift up, close the hole, tidy). Only the grid's
// field files include it.
#pragma once

#include "sumroom/board/board_grid.h"

inline bool FieldLine(int line) { return line >= 0 && line < BOARD_LINES; }

// A field the edits may touch: 0 <= S < E <= 14, so the spill cell E is a real cell.
inline bool FieldUsable(const CBoardGrid& g, int line) {
  return FieldLine(line) && g.fieldStart[line] >= 0 && g.fieldStart[line] < g.fieldEnd[line] &&
         g.fieldEnd[line] < BOARD_COLUMNS;
}

struct FieldSteps {
  CBoardGrid& g;
  int         L;
  char*       cell;

  int  S() const { return g.fieldStart[L]; }
  int  E() const { return g.fieldEnd[L]; }
  int  K() const { return g.cursorColumn[L]; }
  bool blank(int c) const { return cell[c] == ' '; }
  bool full() const { return g.IsFieldFull(L) != 0; }
  void put(int c, int item) { g.PutItem(c, item, L); }
  void advance() { g.SetCursorColumn(K() + 1, L); }
  void back() { g.SetCursorColumn(K() - 1, L); }
  void tidy() { g.ClearAfterCursor(L); }
  // Cells X .. E - 1 move one place towards E.
  void shiftUpFrom(int X) {
    for (int c = E(); c > X; --c) cell[c] = cell[c - 1];
  }
  // Cells C + 1 .. X move one place towards S.
  void closeHole(int C, int X) {
    for (int c = C; c < X; ++c) cell[c] = cell[c + 1];
  }
  // Cells T .. C - 1 move one place towards C.
  void openAt(int T, int C) {
    for (int c = C; c > T; --c) cell[c] = cell[c - 1];
  }
  void clearFlagsOf(char ch) {
    if (ch == '.') g.pointFlag[L] = 0;
    if (ch == '-') g.minusFlag[L] = 0;
  }
  void clearPointIf(int c) {
    if (cell[c] == '.') g.pointFlag[L] = 0;
  }
  void pointSets(int item) {
    if (item == ITEM_POINT) g.pointFlag[L] = 1;
  }
};

inline FieldSteps FieldOf(CBoardGrid& g, int line) { return FieldSteps{g, line, g.testText[line]}; }
