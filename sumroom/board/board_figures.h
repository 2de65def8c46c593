// Line drawings beside a question's text: up to four figures (shapes and clock faces) whose
// lines share one pool of end points, turned into a line list the room render draws while
// the figures are shown. The test engine adds one figure per line-figure or clock object of
// a question and hides them with the question scene.
#pragma once

#include <cstdint>

#include "platform/d3d/d3dtypes.h"

constexpr int FIGURE_SHAPE = 1;
constexpr int FIGURE_CLOCK = 2;

constexpr int FIGURE_SLOT_COUNT  = 4;
constexpr int FIGURE_LINE_LIMIT  = 2048;
constexpr int FIGURE_POINT_COUNT = 4096;
constexpr int CLOCK_FIGURE_LINES = 71;
constexpr int ARC_RESERVED_LINES = 380;

constexpr int SHAPE_HLINE          = 4;
constexpr int SHAPE_VLINE          = 5;
constexpr int SHAPE_ANGLE          = 6;
constexpr int SHAPE_RIGHT_TRIANGLE = 7;
constexpr int SHAPE_TRIANGLE       = 8;
constexpr int SHAPE_SQUARE         = 9;
constexpr int SHAPE_RECTANGLE      = 10;
constexpr int SHAPE_PARALLELOGRAM  = 11;
constexpr int SHAPE_RHOMBUS        = 12;
constexpr int SHAPE_TRAPEZIUM      = 13;
constexpr int SHAPE_KITE           = 14;
constexpr int SHAPE_PENTAGON       = 15;
constexpr int SHAPE_HEXAGON        = 16;
constexpr int SHAPE_HEPTAGON       = 17;
constexpr int SHAPE_OCTAGON        = 18;
constexpr int SHAPE_CIRCLE         = 19;
constexpr int SHAPE_ELLIPSE        = 20;
constexpr int SHAPE_ARC            = 21;
constexpr int SHAPE_SECTOR         = 22;
constexpr int SHAPE_SEGMENT        = 23;

// One figure request or slot; word for word the question object it comes from.
struct BoardFigure {
  int32_t slot;
  int32_t lineCount;  // -1 when the allocation failed
  int32_t category;   // FIGURE_SHAPE or FIGURE_CLOCK
  int32_t firstLine;  // its points start at 2 * firstLine
  float   x, y;
  float   a, b, c, d;  // sizes and angles by kind; d is carried, not read
  int32_t kind;
  int32_t valid;
  float   hourLength, minuteLength, secondLength;
  float   radius;
  int32_t secondsHand;  // 100 draws the second hand
  int32_t unused[12];
};
static_assert(sizeof(BoardFigure) == 116);

extern D3DVECTOR   g_figurePoints[FIGURE_POINT_COUNT];
extern int32_t     g_figureLineTotal;
extern BoardFigure g_boardFigures[FIGURE_SLOT_COUNT];
extern int32_t     g_lastFigureSlot;  // -1 when no slot is handed out
extern int32_t     g_figuresShown;
extern int32_t     g_figureClockFlag;
extern int32_t     g_figureAnimationFlag;
extern BoardFigure g_questionFigures[FIGURE_SLOT_COUNT];  // the current question's requests

// Allocates and draws the request; its slot, lineCount, firstLine and valid are written back.
void AddBoardFigure(BoardFigure* request);
void HideBoardFigures();
void ShowBoardFigures();
int  AreBoardFiguresShown();
int  GetFigureLineCount();
// The figures' world matrix: the board box's position, 5 units nearer the viewer.
void UpdateFigureMatrix();
// Clamped to 0..2047; 0 also empties every slot and point.
void SetFigureLineTotal(int n);
void ResetBoardFigures();
void AllocateFigureLines(BoardFigure* figure);
// Lines of a shape kind: 0 for kinds 0 and 1, -1 for kinds that draw nothing.
int  GetShapeLineCount(int kind);
void DrawShapeFigure(BoardFigure* figure);
void DrawClockFigure(BoardFigure* figure);
// The 12 ticks and 56 numeral strokes of slot's clock from point index first.
void DrawClockDial(int slot, int first);
void SetFigureClockFlag();
void ClearFigureClockFlag();
void ClearFigureAnimationFlag();
