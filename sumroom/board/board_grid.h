// The answer-entry grid: the board rectangle in the cursor plane, the test cells, small-digit
// cells and palette tiles with their hit rectangles, the test text, the 3D cursor, the item
// on the mouse and every line's answer field. The room sets the rectangle, the board layout
// fills the cells, the key and mouse dispatch type and drop into the fields, the renderer
// draws from it. Field edits: answer_fields.cpp.
#pragma once

#include <cstdint>

#include "platform/d3d/d3dtypes.h"

constexpr int BOARD_LINES        = 10;
constexpr int BOARD_COLUMNS      = 15;
constexpr int BOARD_LINE_SLOT    = 16;  // 15 characters and a NUL
constexpr int BOARD_CELL_COUNT   = BOARD_LINES * BOARD_COLUMNS;
constexpr int PALETTE_TILE_COUNT = 17;

constexpr int DRAG_IDLE        = 0;
constexpr int DRAG_CHARACTER   = 1;
constexpr int DRAG_SMALL_DIGIT = 2;

// Item codes of the palette tiles and field characters: 0..9 are the digits.
constexpr int ITEM_POINT = 10;
constexpr int ITEM_MINUS = 11;

constexpr int DRAG_FROM_PALETTE     = 1;
constexpr int DRAG_FROM_BOARD       = 2;
constexpr int DRAG_FROM_SMALL_DIGIT = 3;

constexpr float CURSOR_TILT = 0.3925f;

// Left, top, right, bottom in board-plane units; top is greater than bottom.
struct GridRect {
  int32_t left, top, right, bottom;
};

class CBoardGrid {
 public:
  CBoardGrid();

  // left = p.x, top = p.y + s.y, right = p.x + s.z, bottom = p.y, truncated toward zero.
  void SetRect(const D3DVECTOR& p, const D3DVECTOR& s);
  int  GetLeft() const { return boardRect.left; }
  int  GetRight() const { return boardRect.right; }
  int  GetTop() const { return boardRect.top; }
  int  GetBottom() const { return boardRect.bottom; }
  int  GetWidth() const { return boardRect.right - boardRect.left; }
  int  GetHeight() const { return boardRect.top - boardRect.bottom; }
  // Copies tile 0..16's position into out; other tiles leave out as it is.
  void GetPalettePos(D3DVECTOR& out, int tile) const;
  void SetAllCursorColumns(int column);

  // Answer fields. A line's field is the columns fieldStart <= c < fieldEnd; fieldEnd is
  // the spill cell the shifting edits write into and the tidy blanks again. The cursor is
  // the next cell to fill and never leaves the field. Accessors given a line outside 0..9
  // read line 0 (most also play the refusal).
  int  GetFieldStart(int line) const;
  int  GetFieldEnd(int line) const;
  int  GetCursorColumn(int line) const;
  // Refused unless fieldStart <= column < fieldEnd.
  void SetCursorColumn(int column, int line);
  int  GetPointFlag(int line) const;
  int  GetMinusFlag(int line) const;
  // Only 0 and 1 are stored.
  void SetPointFlag(int value, int line);
  void SetMinusFlag(int value, int line);
  void SetFieldStart(int line, int column);
  void SetFieldEnd(int line, int column);
  void SetAllFieldStarts(int column);
  void SetAllFieldEnds(int column);
  void SetAllPointFlags(int value);
  void SetAllMinusFlags(int value);
  // Writes the item's character ("0".."9", ".", "-"); other items and lines write nothing.
  void PutItem(int column, int item, int line);
  int  IsFieldFull(int line) const;
  int  IsCellBlank(int column, int line) const;
  int  GetFieldWidth(int line) const;
  int  CountInnerBlanks(int line) const;
  // Blanks the cells behind the cursor, or only the spill cell when the field is full.
  void ClearAfterCursor(int line);

  // Typed entry into the field of the board's answer slot; Backspace and Delete.
  void TypeCharacter(int item, char character, int slot);
  void TypeLeftToRight(int item, char character, int line);
  void TypeRightToLeft(int item, char character, int line);
  // Takes out the field's first character (left to right) or the last typed one.
  void BackspaceLeftToRight(int line);
  void BackspaceRightToLeft(int line);

  // Drops on a left-to-right field at column T (C: the column a lifted character came from).
  void PlaceItemInsertLTR(int T, int item, int line);
  void PlaceItemOverwriteLTR(int T, int item, int line);
  void MoveItemInsertLTR(int T, int item, int C, int line);
  void MoveItemOverwriteLTR(int T, int item, int C, int line);
  void InsertMinusAtStart(int line);
  void PutMinusAtStart(int line);
  void DropBesideFieldLTR(int item, int line);
  // Writes the carried character back to column C of its field; 1 done, 0 refused.
  int  PutBackCarried(int C, int line);
  // Closes the hole a lifted character left when it is thrown away.
  void RemoveLiftedItem(int line);

  // Drops on a right-to-left field (answer_fields_rtl.cpp).
  void PlaceDigitOverwriteRTL(int T, int d, int line);
  void PlaceDigitInsertRTL(int T, int d, int line);
  void PlacePointOverwriteRTL(int T, int line, int C);
  void PlacePointInsertRTL(int T, int line, int C);
  void PlaceMinusRTL(int T, int line);
  void ReturnMinusRTL(int C, int line);
  void MoveDigitInsertRTL(int T, int d, int C, int line);
  void MoveDigitOverwriteRTL(int T, int d, int C, int line);
  void MoveDigitInsertSignedRTL(int T, int d, int C, int line);
  void MoveDigitOverwriteSignedRTL(int T, int d, int C, int line);
  void MovePointInsertRTL(int T, int C, int line);
  void MovePointOverwriteRTL(int T, int C, int line);
  void MovePointInsertSignedRTL(int T, int C, int line);
  void MovePointOverwriteSignedRTL(int T, int C, int line);
  void DropBesideFieldRTL(int item, int line);
  void DropBesideFieldSignedRTL(int item, int line);

  // The mouse: the cursor, and the presses and releases of the two buttons at the cursor's
  // board-plane position. Every one tests the hot spot (x - 15, y + 32), strictly inside.
  void  SetCursorPos(float x, float y);
  float GetSmallDigitAngle(int) const { return 0.0f; }
  int   GetLineCellBase(int line) const;
  // The first answer slot whose line is this one; -1 when none.
  int   GetAnswerSlotOfLine(int line) const;
  void  PickCharacter(int x, int y);
  void  DropCharacter(int x, int y);
  void  PickSmallDigit(int x, int y);
  void  DropSmallDigit(int x, int y);
  void  IncrementSmallDigits(int line);
  void  DecrementSmallDigits(int line);

  void ClearDrag();
  int  IsMouseHeld() const { return mouseHeld; }
  void SetMouseHeld(int held) { mouseHeld = held; }

  GridRect  boardRect = {};
  D3DVECTOR cellPos[BOARD_CELL_COUNT] = {};
  GridRect  cellHitRect[BOARD_CELL_COUNT] = {};
  D3DVECTOR palettePos[PALETTE_TILE_COUNT] = {};
  GridRect  paletteHitRect[PALETTE_TILE_COUNT] = {};
  GridRect  smallDigitHitRect[BOARD_CELL_COUNT] = {};
  D3DVECTOR smallDigitPos[BOARD_CELL_COUNT] = {};  // shared with the lesson board's small digits
  char      testText[BOARD_LINES][BOARD_LINE_SLOT] = {};
  int32_t   dragState = DRAG_IDLE;
  D3DVECTOR cursorStart = {186.0f, 250.0f, 0.0f};
  D3DVECTOR cursorPos = cursorStart;
  float     cursorTilt = CURSOR_TILT;
  int32_t   smallDigitCount[BOARD_LINES] = {};
  int32_t   cursorColumn[BOARD_LINES] = {};
  int32_t   fieldStart[BOARD_LINES] = {};
  int32_t   fieldEnd[BOARD_LINES] = {};
  int32_t   minusFlag[BOARD_LINES] = {};
  int32_t   pointFlag[BOARD_LINES] = {};
  int32_t   carriedItem = -1;
  int32_t   sourceColumn = -1;
  int32_t   sourceLine = -1;
  int32_t   dragSource = 0;
  int32_t   mouseHeld = 0;
};

extern CBoardGrid g_boardGrid;
extern int g_lineDirection[BOARD_LINES];  // 1 left to right, 0 right to left

// The grid's two sounds on channel 0: a digit spoken, and the refusal.
void SpeakGridDigit(int digit);
void PlayGridRefusal();
