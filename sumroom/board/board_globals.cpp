// The board's plain arrays (board_globals.h); all start at zero.
#include "sumroom/board/board_globals.h"

D3DVECTOR g_statusCellPos[STATUS_CELL_COUNT] = {};
D3DVECTOR g_lessonCellPos[LESSON_CELL_COUNT] = {};
D3DVECTOR g_lessonCellAngles[LESSON_CELL_COUNT] = {};
D3DVECTOR g_panelCellPos[PANEL_CELL_COUNT] = {};
D3DVECTOR g_answerMarkerPos[ANSWER_MARKER_COUNT] = {};

GridLineVertices g_gridLineVertices = {};
GridLineVertices g_fullGridVertices = {};
D3DMATRIX        g_gridLineMatrix = {};

D3DVERTEX g_figureLineVertices[FIGURE_LINE_VERTEX_COUNT] = {};
D3DMATRIX g_figureMatrix = {};
