// The board's plain arrays and values that live for the whole run: cell positions, the
// lesson board's text, grid-line vertices and layouts, the glyph flight's curve, the text
// panel and the figure vertices. The board, the lessons and scripts write them through the
// board's operations; the room render reads them.
#pragma once

#include <cstdint>

#include "platform/d3d/d3dtypes.h"

class CModelFile;

constexpr int STATUS_CELL_COUNT        = 27;
constexpr int LESSON_LINES             = 10;
constexpr int LESSON_LINE_SLOT         = 16;  // 15 characters and a NUL
constexpr int LESSON_CELL_COUNT        = 150;
constexpr int PANEL_LINES              = 7;
constexpr int PANEL_COLUMNS            = 21;
constexpr int PANEL_LINE_SLOT          = 22;  // 21 characters and a NUL
constexpr int PANEL_CELL_COUNT         = PANEL_LINES * PANEL_COLUMNS;
constexpr int ANSWER_MARKER_COUNT      = 9;
constexpr int GRID_LAYOUT_INTS         = 54;  // 27 spans of (first, last)
constexpr int GRID_ROW_VERTEX_COUNT    = 22;  // 11 horizontal rules
constexpr int GRID_COLUMN_VERTEX_COUNT = 32;  // 16 vertical rules
constexpr int FIGURE_LINE_VERTEX_COUNT = 4096;

extern D3DVECTOR g_statusCellPos[STATUS_CELL_COUNT];
extern D3DVECTOR g_lessonCellPos[LESSON_CELL_COUNT];
extern D3DVECTOR g_lessonCellAngles[LESSON_CELL_COUNT];
extern D3DVECTOR g_answerMarkerPos[ANSWER_MARKER_COUNT];

// Lesson board text.
extern char    g_lessonText[LESSON_LINES][LESSON_LINE_SLOT];
extern char    g_lessonSmallDigitText[LESSON_LINES][LESSON_LINE_SLOT];
extern int32_t g_smallDigitCorner[LESSON_LINES];  // 0 upper left, 1 upper right, 2 lower left, 3 lower right
extern int32_t g_glyphLayoutMode;                 // GLYPHS_NONE at start
extern int32_t g_linearGlyphCount;

// Glyph flight.
extern int32_t   g_glyphFlightBusy;
extern int32_t   g_glyphFlightCells[4];  // start row, start column, target row, target column
extern D3DVECTOR g_glyphFlightHome;
extern D3DVECTOR g_flightStartPos;
extern D3DVECTOR g_flightEndPos;
extern D3DVECTOR g_flightStartTangent;
extern D3DVECTOR g_flightEndTangent;
extern D3DVECTOR g_flightPoint;
extern D3DVECTOR g_flightStartCopy;
extern D3DVECTOR g_flightEndCopy;
extern float     g_glyphFlightTangentLength;
extern float     g_glyphFlightSpeed;  // 140 at start; the lessons set 80
extern float     g_glyphFlightSpan;   // the travelled distance that completes a flight
extern float     g_glyphFlightTravel;
extern float     g_glyphFlightProgress;

// Grid lines.
// The line lists of one grid: its horizontal rules, then its vertical rules.
struct GridLineVertices {
  D3DVERTEX rows[GRID_ROW_VERTEX_COUNT];
  D3DVERTEX columns[GRID_COLUMN_VERTEX_COUNT];
};
extern int32_t          g_gridLayout[GRID_LAYOUT_INTS];      // the installed layout
extern int32_t          g_gridLayoutInstalled;
extern int32_t          g_fullGridLayout[GRID_LAYOUT_INTS];
extern GridLineVertices g_gridLineVertices;  // the installed layout
extern GridLineVertices g_fullGridVertices;  // the fixed full grid
extern D3DMATRIX        g_gridLineMatrix;    // the world matrix of all grid lines
extern int32_t          g_gridStyle;         // 0 nothing .. 4 the full grid

// Text panel.
extern char      g_panelText[PANEL_LINES][PANEL_LINE_SLOT];
extern int32_t   g_panelLineFlags[PANEL_LINES];
extern D3DVECTOR g_panelCellPos[PANEL_CELL_COUNT];
extern int32_t   g_panelPlacement;
extern int32_t   g_panelVisible;
extern float     g_panelRotation;
extern float     g_panelRowY[PANEL_LINES];
extern int32_t   g_panelCreditPage;  // the page ShowCreditPage last wrote, -1 before

// Board figures.
extern D3DVERTEX g_figureLineVertices[FIGURE_LINE_VERTEX_COUNT];
extern D3DMATRIX g_figureMatrix;

// Sets every board global to its first value (the value it has before WinMain).
void ResetBoardGlobals();
