// The board's cell layouts: test cells (default and per question) with their hit
// rectangles and small-digit cells, the palette tiles, the status cells and the answer-slot
// markers, all from the board rectangle and the board box's position.
#include "sumroom/board/board.h"

#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/board/question_record.h"
#include "sumroom/room/room_box.h"

namespace {

constexpr float kCellStepX = 42.0f;
constexpr float kFirstCellX = 50.0f;

// Offsets of a small digit from its cell, by corner 0..3.
constexpr float kCornerOffset[4][2] = {{-16, 15}, {17, 15}, {-16, -17}, {17, -17}};

// Rectangles hold the float values truncated toward zero.
GridRect rectAround(float x, float y, float halfWidth, float halfHeight) {
  return {static_cast<int32_t>(x - halfWidth), static_cast<int32_t>(y + halfHeight),
          static_cast<int32_t>(x + halfWidth), static_cast<int32_t>(y - halfHeight)};
}

float cellX(int column) {
  return static_cast<float>(g_boardGrid.GetLeft()) + kFirstCellX + kCellStepX * static_cast<float>(column);
}

float lineY(int line) { return static_cast<float>(g_boardGrid.GetTop()) + CBoard::GetLineOffsetY(line); }

// x of each status cell 0..16 from the board box: "Q", number, "SCORE", score, "TOTAL", total.
constexpr float kStatusCellX[STATUS_MARK_FIRST] = {20,  68,  102, 174, 208, 242, 276, 310, 358,
                                                   392, 464, 498, 532, 566, 600, 648, 682};

}  // namespace

void CBoard::LayoutDefaultCells() {
  const float bz = GetRoomBoxPosition(ROOM_BOX_BOARD).z;
  for (int n = 0; n < BOARD_LINES; ++n)
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
      const int i = n * BOARD_COLUMNS + c;
      g_boardGrid.cellPos[i] = {cellX(c), lineY(n), bz};
      cellOffsets[i] = {};
    }
}

int CBoard::LayoutQuestionCells(int questionIndex) {
  if (questionIndex < 0 || questionIndex >= QUESTION_SLOT_COUNT || !questions[questionIndex]) return 0;
  const QuestionRecord& q = *questions[questionIndex];
  const float bz = GetRoomBoxPosition(ROOM_BOX_BOARD).z;
  for (int n = 0; n < BOARD_LINES; ++n) {
    const int corner = q.smallDigitCorner[n];
    if (corner < 0 || corner > 3) return 0;
    const float dx = kCornerOffset[corner][0];
    const float dy = kCornerOffset[corner][1];
    bool leftToRight = true;
    if (q.lineRole[n] != LINE_ROLE_TEXT) {
      if (q.lineDirection[n] != 0 && q.lineDirection[n] != 1) return 0;
      leftToRight = q.lineDirection[n] == 1;
    }
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
      const int i = n * BOARD_COLUMNS + c;
      const float x = cellX(leftToRight ? c : BOARD_COLUMNS - 1 - c);
      const float y = lineY(n);
      g_boardGrid.cellPos[i] = {x, y, bz - 2};
      g_boardGrid.cellHitRect[i] = rectAround(x, y, 22, 18);
      cellOffsets[i] = {};
      g_boardGrid.smallDigitPos[i] = {x + dx, y + dy, bz - 2};
      g_boardGrid.smallDigitHitRect[i] = rectAround(x + dx, y + dy, 12, 6);
    }
  }
  return 1;
}

void CBoard::LayoutPalette() {
  const float bz = GetRoomBoxPosition(ROOM_BOX_BOARD).z;
  const float y = static_cast<float>(g_boardGrid.GetBottom()) + 50;
  for (int t = 0; t < PALETTE_TILE_COUNT; ++t) {
    const float x = static_cast<float>(g_boardGrid.GetLeft()) + 120 + kCellStepX * static_cast<float>(t);
    g_boardGrid.palettePos[t] = {x, y, bz - 8};
    g_boardGrid.paletteHitRect[t] = rectAround(x, y, 22, 16);
  }
}

void CBoard::LayoutStatusLine() {
  const D3DVECTOR box = GetRoomBoxPosition(ROOM_BOX_BOARD);
  const float top = static_cast<float>(g_boardGrid.GetTop());
  for (int i = 0; i < STATUS_MARK_FIRST; ++i) g_statusCellPos[i] = {box.x + kStatusCellX[i], top + 18, box.z - 14};
  // The marks stand beside the last column of the test cells as they are laid out now.
  const float markX = g_boardGrid.cellPos[BOARD_COLUMNS - 1].x + 28;
  const float markZ = g_boardGrid.cellPos[0].z - 10;
  for (int n = 0; n < BOARD_LINES; ++n)
    g_statusCellPos[STATUS_MARK_FIRST + n] = {markX, g_boardGrid.cellPos[n * BOARD_COLUMNS].y, markZ};
  SetStatusText(1, 0);
}

void CBoard::LayoutAnswerMarkers() {
  const float bz = GetRoomBoxPosition(ROOM_BOX_BOARD).z;
  const float x = static_cast<float>(g_boardGrid.GetRight()) - 12;
  const float top = static_cast<float>(g_boardGrid.GetTop());
  const float firstY = answerLines[0] == -1 ? GetLineOffsetY(0) : top + GetLineOffsetY(answerLines[0]) - 18;
  for (int s = 0; s < ANSWER_SLOT_COUNT; ++s) {
    const float y = answerLines[s] == -1 ? firstY : top + GetLineOffsetY(answerLines[s]) - 18;
    g_answerMarkerPos[s] = {x, y, bz - 8};
  }
}
