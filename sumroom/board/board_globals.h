// The board's run globals. This header declares the cell positions, grid-line and figure
// vertex arrays and their world matrices (plain arrays that start at zero; the board, the
// text panel, the grid lines and figures write them, the room render reads them); the
// board's other globals are declared beside their modules and all are defined in
// board_globals.cpp. Start-up and the tests reset them with ResetBoardGlobals.
#pragma once

#include "platform/d3d/d3dtypes.h"

constexpr int STATUS_CELL_COUNT        = 27;
constexpr int LESSON_CELL_COUNT        = 150;
constexpr int PANEL_CELL_COUNT         = 147;
constexpr int ANSWER_MARKER_COUNT      = 9;
constexpr int GRID_ROW_VERTEX_COUNT    = 22;  // 11 horizontal rules
constexpr int GRID_COLUMN_VERTEX_COUNT = 32;  // 16 vertical rules
constexpr int FIGURE_LINE_VERTEX_COUNT = 4096;

extern D3DVECTOR g_statusCellPos[STATUS_CELL_COUNT];
extern D3DVECTOR g_lessonCellPos[LESSON_CELL_COUNT];
extern D3DVECTOR g_lessonCellAngles[LESSON_CELL_COUNT];
extern D3DVECTOR g_panelCellPos[PANEL_CELL_COUNT];
extern D3DVECTOR g_answerMarkerPos[ANSWER_MARKER_COUNT];

// The line lists of one grid: its horizontal rules, then its vertical rules.
struct GridLineVertices {
  D3DVERTEX rows[GRID_ROW_VERTEX_COUNT];
  D3DVERTEX columns[GRID_COLUMN_VERTEX_COUNT];
};
extern GridLineVertices g_gridLineVertices;  // the installed layout
extern GridLineVertices g_fullGridVertices;  // the fixed full grid
extern D3DMATRIX        g_gridLineMatrix;    // the world matrix of all grid lines

extern D3DVERTEX g_figureLineVertices[FIGURE_LINE_VERTEX_COUNT];
extern D3DMATRIX g_figureMatrix;

// Sets every board global to its first value (the value it has before WinMain).
void ResetBoardGlobals();
