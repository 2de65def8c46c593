// The board's run globals (board_globals.h). A global added here gets its first value in
// ResetBoardGlobals and nowhere else, so that no run or test can start from a stale one.
#include "sumroom/board/board_globals.h"

#include <cstring>

#include "sumroom/board/board.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/board/text_panel.h"

// Cell positions.
D3DVECTOR g_statusCellPos[STATUS_CELL_COUNT];
D3DVECTOR g_lessonCellPos[LESSON_CELL_COUNT];
D3DVECTOR g_lessonCellAngles[LESSON_CELL_COUNT];
D3DVECTOR g_panelCellPos[PANEL_CELL_COUNT];
D3DVECTOR g_answerMarkerPos[ANSWER_MARKER_COUNT];

// Grid lines and figures.
GridLineVertices g_gridLineVertices;
GridLineVertices g_fullGridVertices;
D3DMATRIX        g_gridLineMatrix;
D3DVERTEX        g_figureLineVertices[FIGURE_LINE_VERTEX_COUNT];
D3DMATRIX        g_figureMatrix;

// The board and its grid.
CBoard*    g_board;
CBoardGrid g_boardGrid;

// Text panel.
char g_panelText[PANEL_LINES][PANEL_LINE_SLOT];
int  g_panelLineFlags[PANEL_LINES];
int  g_panelPlacement;
int  g_panelVisible;
int  g_panelCreditPage;

void ResetBoardGlobals() {
  std::memset(g_statusCellPos, 0, sizeof g_statusCellPos);
  std::memset(g_lessonCellPos, 0, sizeof g_lessonCellPos);
  std::memset(g_lessonCellAngles, 0, sizeof g_lessonCellAngles);
  std::memset(g_panelCellPos, 0, sizeof g_panelCellPos);
  std::memset(g_answerMarkerPos, 0, sizeof g_answerMarkerPos);

  g_gridLineVertices = {};
  g_fullGridVertices = {};
  g_gridLineMatrix = {};
  std::memset(g_figureLineVertices, 0, sizeof g_figureLineVertices);
  g_figureMatrix = {};

  g_board = nullptr;
  g_boardGrid = CBoardGrid{};

  std::memset(g_panelText, 0, sizeof g_panelText);
  std::memset(g_panelLineFlags, 0, sizeof g_panelLineFlags);
  g_panelPlacement = PANEL_ON_BOARD;
  g_panelVisible = 0;
  g_panelCreditPage = -1;
}

// The first values, before WinMain.
[[maybe_unused]] static const int s_firstValues = (ResetBoardGlobals(), 0);
