/*
 * Turns button presses and releases at the cursor into picks and drops on the answer grid. A pick
 * tests the palette first, then the board, and leaves the item, its origin and the kind of drag in
 * carriedItem, dragSource, sourceColumn, sourceLine and dragState. The drop reads them back, finds
 * the target with the same hot spot and rectangles, and hands a character to the field edit that
 * fits the line's direction and the insert mode. Small digits go straight into g_smallDigitGlyphs,
 * with a count per line that drives the line's flag. The board rectangle and the hit rectangles
 * must be laid out before picks and drops can hit.
 */
#include "sumroom/board/board_grid.h"

#include "sumroom/board/board.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/panel_lights.h"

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

namespace {

bool isLine(int line) { return line >= 0 && line < BOARD_LINES; }

// The point every pick and drop tests, off the pointer model's tip.
struct HotSpot {
  int x, y;
};
// A pointer at (100, 200) tests the point (85, 232). Picks and drops must share this offset, or an
// item would land in a different cell from the one aimed at.
HotSpot hotSpot(int x, int y) { return {x - 15, y + 32}; }

// Strict: a point on an edge is outside.
bool contains(const GridRect& r, HotSpot h) {
  // An all-zero rectangle, as before any layout, therefore holds no point.
  return r.left < h.x && h.x < r.right && r.bottom < h.y && h.y < r.top;
}

// The first of tiles 0 .. last - 1 that holds the hot spot; -1 none.
int findTile(const CBoardGrid& g, HotSpot h, int last) {
  // Neighbouring tiles stand 42 apart but reach 22 to each side, so they overlap slightly and the
  // lower tile wins there.
  for (int t = 0; t < last; ++t)
    if (contains(g.paletteHitRect[t], h)) return t;
  return -1;
}

// Columns outer, lines inner: the first cell that holds the hot spot. A hit on a line the
// caller does not admit counts as no hit. Returns the cell index or -1.
template <typename Admit>
int findCell(const GridRect* rects, HotSpot h, Admit admit) {
  for (int c = 0; c < BOARD_COLUMNS; ++c)
    for (int n = 0; n < BOARD_LINES; ++n)
      if (contains(rects[n * BOARD_COLUMNS + c], h)) return admit(n) ? n * BOARD_COLUMNS + c : -1;
  return -1;
}

void setCursorModel(int slot, CModelFile* model) {
  if (g_cursorModels) g_cursorModels[slot] = model;
}

}  // namespace

void CBoardGrid::SetCursorPos(float x, float y) {
  cursorPos.x = x;
  cursorPos.y = y;
}

int CBoardGrid::GetLineCellBase(int line) const { return isLine(line) ? line * BOARD_COLUMNS : 0; }

int CBoardGrid::GetAnswerSlotOfLine(int line) const {
  // An unused answer slot holds -1, so without this test line -1 would match one.
  if (line == -1 || !g_board) return -1;
  for (int s = 0; s < ANSWER_SLOT_COUNT; ++s)
    if (g_board->answerLines[s] == line) return s;
  return -1;
}

void CBoardGrid::PickCharacter(int x, int y) {
  const HotSpot h = hotSpot(x, y);
  // Tiles 0 to 11 can be picked here: the ten digits, the point and the minus.
  const int t = findTile(*this, h, ITEM_MINUS + 1);
  if (t != -1) {
    carriedItem = t;
    dragSource = DRAG_FROM_PALETTE;
    // No source line means that the drop may choose any answer line.
    sourceColumn = sourceLine = -1;
    setCursorModel(1, g_symbolModels[t]);
    dragState = DRAG_CHARACTER;
    if (t <= 9) SpeakGridDigit(t);
    mouseHeld = 1;
    return;
  }
  const int i = findCell(cellHitRect, h, [this](int n) { return GetAnswerSlotOfLine(n) != -1; });
  const int L = i / BOARD_COLUMNS, c = i % BOARD_COLUMNS;
  // With no hit, i / 15 is 0 and i % 15 is -1, so i is tested first. A press outside the answer
  // fields goes on to the panel.
  if (i == -1 || c < fieldStart[L] || c >= fieldEnd[L]) {
    dragState = DRAG_IDLE;
    HandlePanelClick();
    return;
  }
  char& cell = testText[L][c];
  if (cell == ' ') {
    PlayGridRefusal();
    dragState = DRAG_IDLE;
    return;
  }
  // A point or minus is part of the answer's shape and stays; ":" and ";" are never typed.
  const int v = cell - '0';
  // '.' gives -2 and '-' gives -3, so both return here before the cell is blanked.
  if (v < 0 || v > ITEM_MINUS) {
    mouseHeld = 1;
    return;
  }
  if (v <= 9) SpeakGridDigit(v);
  // From here the digit exists only in carriedItem; the source column and line let the drop move
  // it or close its hole.
  cell = ' ';
  carriedItem = v;
  dragSource = DRAG_FROM_BOARD;
  sourceColumn = c;
  sourceLine = L;
  setCursorModel(1, g_symbolModels[v]);
  dragState = DRAG_CHARACTER;
  mouseHeld = 1;
}

void CBoardGrid::DropCharacter(int x, int y) {
  mouseHeld = 0;
  // Releasing this button during a small-digit drag cancels that drag.
  if (dragState == DRAG_SMALL_DIGIT) {
    ClearDrag();
    return;
  }
  const HotSpot h = hotSpot(x, y);
  if (!contains(boardRect, h) || carriedItem < 0 || carriedItem > ITEM_MINUS || dragState != DRAG_CHARACTER) {
    // A character lifted from a field and released off the board is thrown away, and its hole must
    // be closed; a palette item left no hole.
    if (dragSource == DRAG_FROM_BOARD && sourceLine != -1) RemoveLiftedItem(sourceLine);
    ClearDrag();
    return;
  }
  const int lifted = sourceLine;
  // A lifted character may land only on its own line, while a palette item may land on any line
  // with an answer slot.
  const int i = findCell(cellHitRect, h, [this, lifted](int n) {
    return GetAnswerSlotOfLine(n) != -1 && (lifted == -1 || lifted == n);
  });
  int T = -1;
  if (i != -1) {
    sourceLine = i / BOARD_COLUMNS;
    T = i % BOARD_COLUMNS;
  }
  const int L = sourceLine;
  const int d = carriedItem;
  if (!isLine(L)) {
    ClearDrag();
    return;
  }
  const bool rtl = g_lineDirection[L] == 0;
  if (T == -1 || T < fieldStart[L] || T >= fieldEnd[L]) {
    if (rtl && minusFlag[L] == 1) DropBesideFieldSignedRTL(d, L);
    else if (rtl) DropBesideFieldRTL(d, L);
    else DropBesideFieldLTR(d, L);
    ClearDrag();
    return;
  }
  const int  C = sourceColumn;
  const bool palette = dragSource != DRAG_FROM_BOARD;
  const bool insert = g_insertMode != 0;
  if (!rtl) {
    if (palette) {
      // A second minus or point from the palette changes nothing in the field.
      if ((d == ITEM_MINUS && minusFlag[L] == 1) || (d == ITEM_POINT && pointFlag[L] == 1)) {
      } else if (insert) {
        PlaceItemInsertLTR(T, d, L);
      } else {
        PlaceItemOverwriteLTR(T, d, L);
      }
    } else if (d == ITEM_MINUS && minusFlag[L] == 1) {
      PutItem(fieldStart[L], ITEM_MINUS, L);
    } else if (insert) {
      MoveItemInsertLTR(T, d, C, L);
    } else {
      MoveItemOverwriteLTR(T, d, C, L);
    }
  } else if (palette) {
    // The minus is handled before the insert mode is looked at, so both modes place it alike. The
    // -1 passed with a point says that it has no source column.
    if (d == ITEM_MINUS) PlaceMinusRTL(T, L);
    else if (d == ITEM_POINT && insert) PlacePointInsertRTL(T, L, -1);
    else if (d == ITEM_POINT) PlacePointOverwriteRTL(T, L, -1);
    else if (insert) PlaceDigitInsertRTL(T, d, L);
    else PlaceDigitOverwriteRTL(T, d, L);
  } else {
    const bool signedField = minusFlag[L] == 1;
    if (d == ITEM_MINUS) ReturnMinusRTL(C, L);
    else if (d == ITEM_POINT && insert) signedField ? MovePointInsertSignedRTL(T, C, L) : MovePointInsertRTL(T, C, L);
    else if (d == ITEM_POINT) signedField ? MovePointOverwriteSignedRTL(T, C, L) : MovePointOverwriteRTL(T, C, L);
    else if (insert) signedField ? MoveDigitInsertSignedRTL(T, d, C, L) : MoveDigitInsertRTL(T, d, C, L);
    else signedField ? MoveDigitOverwriteSignedRTL(T, d, C, L) : MoveDigitOverwriteRTL(T, d, C, L);
  }
  ClearDrag();
}

void CBoardGrid::PickSmallDigit(int x, int y) {
  const HotSpot h = hotSpot(x, y);
  // Ten tiles only, since the point and the minus have no place among the carry digits.
  const int t = findTile(*this, h, 10);
  if (t != -1) {
    carriedItem = t;
    dragSource = DRAG_FROM_PALETTE;
    sourceColumn = sourceLine = -1;
    setCursorModel(2, g_smallDigitModels[t]);
    dragState = DRAG_SMALL_DIGIT;
    SpeakGridDigit(t);
    mouseHeld = 1;
    return;
  }
  // Tested before the cells because the small-digit rectangles overlap them; the other order would
  // hide part of each small digit. An empty small cell also counts as a hit.
  const int s = findCell(smallDigitHitRect, h, [](int) { return true; });
  if (s != -1) {
    // For this source carriedItem holds a column, 0 to 14, not a digit; DropSmallDigit rebuilds
    // the cell index from it and sourceLine.
    carriedItem = s % BOARD_COLUMNS;
    dragSource = DRAG_FROM_SMALL_DIGIT;
    sourceColumn = -1;
    sourceLine = s / BOARD_COLUMNS;
    setCursorModel(2, g_smallDigitModels[10]);
    dragState = DRAG_SMALL_DIGIT;
    return;
  }
  // Text on any line may be copied, not just on answer lines as in PickCharacter.
  const int i = findCell(cellHitRect, h, [](int) { return true; });
  if (i == -1) {
    dragState = DRAG_IDLE;
    mouseHeld = 1;
    return;
  }
  const int L = i / BOARD_COLUMNS, c = i % BOARD_COLUMNS;
  const char ch = testText[L][c];
  if (ch == '.' || ch == '-' || ch == ' ') {
    dragState = DRAG_IDLE;
    return;
  }
  // Only a digit of the sum is copied as a carry digit; the board character stays.
  const int v = ch - '0';
  if (v < 0 || v > 9) {
    dragState = DRAG_IDLE;
    mouseHeld = 1;
    return;
  }
  SpeakGridDigit(v);
  carriedItem = v;
  dragSource = DRAG_FROM_BOARD;
  sourceColumn = c;
  sourceLine = L;
  setCursorModel(2, g_smallDigitModels[v]);
  dragState = DRAG_SMALL_DIGIT;
  mouseHeld = 1;
}

void CBoardGrid::DropSmallDigit(int x, int y) {
  mouseHeld = 0;
  if (dragState == DRAG_CHARACTER) {
    ClearDrag();
    return;
  }
  const HotSpot h = hotSpot(x, y);
  // The limit is 14 rather than 9 because carriedItem may be a column here.
  if (!contains(boardRect, h) || carriedItem < 0 || carriedItem > 14 || dragState != DRAG_SMALL_DIGIT ||
      !g_smallDigitGlyphs) {
    ClearDrag();
    return;
  }
  if (dragSource != DRAG_FROM_SMALL_DIGIT) {
    const int i = findCell(cellHitRect, h, [](int) { return true; });
    // A carry digit is a digit: a copied ":" or ";" has no small model.
    if (i != -1 && carriedItem <= 9) {
      // Must run before the write below: a digit that replaces another is not counted twice.
      if (!g_smallDigitGlyphs[i]) IncrementSmallDigits(i / BOARD_COLUMNS);
      g_smallDigitGlyphs[i] = g_smallDigitModels[carriedItem];
    }
    ClearDrag();
    return;
  }
  if (isLine(sourceLine)) {
    const int i = sourceLine * BOARD_COLUMNS + carriedItem;
    if (g_smallDigitGlyphs[i]) DecrementSmallDigits(sourceLine);
    g_smallDigitGlyphs[i] = nullptr;
  }
  PlayGridRefusal();
  ClearDrag();
}

// The flag set here also makes MapSmallDigitTextToGlyphs map this line.
void CBoardGrid::IncrementSmallDigits(int line) {
  if (!isLine(line)) return;
  if (smallDigitCount[line] < BOARD_COLUMNS) ++smallDigitCount[line];
  if (g_board) g_board->smallDigitLineFlags[line] = 1;
}

void CBoardGrid::DecrementSmallDigits(int line) {
  if (!isLine(line)) return;
  // The flag falls with the last digit: a count of 1 becomes 0 and clears it. A count already at 0
  // goes to -1 and is set back to 0.
  if (--smallDigitCount[line] > 0) {
    if (g_board) g_board->smallDigitLineFlags[line] = 1;
    return;
  }
  smallDigitCount[line] = 0;
  if (g_board) g_board->smallDigitLineFlags[line] = 0;
}
