// The answer-entry grid: the board rectangle in the cursor plane, the test cells, small-digit
// cells and palette tiles with their hit rectangles, the test text, the 3D cursor and the
// cursor column of every answer line. The room sets the rectangle, the board layout fills
// the cells, the renderer draws from them. Picking, dropping and typed entry come with the
// answer-entry work.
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

  // Answer fields per line: the first editable column, the exclusive end bound and the
  // cursor column; lines outside 0..9 read 0 and are not written.
  int  GetFieldStart(int line) const;
  int  GetFieldEnd(int line) const;
  int  GetCursorColumn(int line) const;
  void SetFieldStart(int line, int column);
  void SetFieldEnd(int line, int column);
  void SetCursorColumn(int line, int column);
  void SetAllFieldStarts(int column);
  void SetAllFieldEnds(int column);
  int  GetPointFlag(int line) const;
  void SetPointFlag(int flag, int line);
  int  GetMinusFlag(int line) const;
  void SetMinusFlag(int flag, int line);
  void SetAllPointFlags(int flag);
  void SetAllMinusFlags(int flag);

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
  int32_t   pointFlag[BOARD_LINES] = {};
  int32_t   minusFlag[BOARD_LINES] = {};
};

extern CBoardGrid g_boardGrid;
extern int g_lineDirection[BOARD_LINES];  // 1 left to right, 0 right to left
