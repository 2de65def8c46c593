// The board's run globals (board_globals.h). A global added here gets its first value in
// ResetBoardGlobals and nowhere else, so that no run or test can start from a stale one.
#include "sumroom/board/board_globals.h"

#include <cstring>

#include "sumroom/board/board.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/board/board_text.h"
#include "sumroom/board/test_files.h"
#include "sumroom/board/test_results.h"
#include "sumroom/board/text_panel.h"

// Cell positions.
D3DVECTOR g_statusCellPos[STATUS_CELL_COUNT];
D3DVECTOR g_lessonCellPos[LESSON_CELL_COUNT];
D3DVECTOR g_lessonCellAngles[LESSON_CELL_COUNT];
D3DVECTOR g_answerMarkerPos[ANSWER_MARKER_COUNT];

// Lesson board text.
char    g_lessonText[LESSON_LINES][LESSON_LINE_SLOT];
char    g_lessonSmallDigitText[LESSON_LINES][LESSON_LINE_SLOT];
int32_t g_smallDigitCorner[LESSON_LINES];
int32_t g_glyphLayoutMode;
int32_t g_linearGlyphCount;

// Glyph flight.
int32_t   g_glyphFlightBusy;
int32_t   g_glyphFlightCells[4];
D3DVECTOR g_glyphFlightHome;
D3DVECTOR g_flightStartPos;
D3DVECTOR g_flightEndPos;
D3DVECTOR g_flightStartTangent;
D3DVECTOR g_flightEndTangent;
D3DVECTOR g_flightPoint;
D3DVECTOR g_flightStartCopy;
D3DVECTOR g_flightEndCopy;
float     g_glyphFlightTangentLength;
float     g_glyphFlightSpeed;
float     g_glyphFlightSpan;
float     g_glyphFlightTravel;
float     g_glyphFlightProgress;

// Grid lines.
int32_t          g_gridLayout[GRID_LAYOUT_INTS];
int32_t          g_gridLayoutInstalled;
int32_t          g_fullGridLayout[GRID_LAYOUT_INTS];
GridLineVertices g_gridLineVertices;
GridLineVertices g_fullGridVertices;
D3DMATRIX        g_gridLineMatrix;
int32_t          g_gridStyle;

// Figures.
D3DVERTEX g_figureLineVertices[FIGURE_LINE_VERTEX_COUNT];
D3DMATRIX g_figureMatrix;
// The end points behind g_figureLineVertices, which rebuildVertices fills at the same indexes
// after a figure is added.
D3DVECTOR   g_figurePoints[FIGURE_POINT_COUNT];
// Lines handed out so far, and so the first line of the next figure.
int32_t     g_figureLineTotal;
BoardFigure g_boardFigures[FIGURE_SLOT_COUNT];
int32_t     g_lastFigureSlot;
int32_t     g_figuresShown;
int32_t     g_figureClockFlag;
int32_t     g_figureAnimationFlag;
BoardFigure g_questionFigures[FIGURE_SLOT_COUNT];

// The board and its grid.
CBoard*    g_board;
CBoardGrid g_boardGrid;
int        g_testActive;
int        g_lineDirection[BOARD_LINES];

// Test files and the results file.
char          g_testFolderPaths[TEST_FOLDER_PATHS][TEST_PATH_MAX];
HANDLE        g_testFile = INVALID_HANDLE_VALUE;
ResultsHeader g_resultsHeader;
ResultRecord  g_waitingResult;
int           g_resultWaiting;
DWORD         g_resultWaitStart;

// Text panel.
char      g_panelText[PANEL_LINES][PANEL_LINE_SLOT];
int32_t   g_panelLineFlags[PANEL_LINES];
D3DVECTOR g_panelCellPos[PANEL_CELL_COUNT];
int32_t   g_panelPlacement;
int32_t   g_panelVisible;
float     g_panelRotation;
float     g_panelRowY[PANEL_LINES];
int32_t   g_panelCreditPage;

// Sets values only: it closes no handle and frees no memory, so whatever these globals own has to
// be released before another call. The call at the end of the file has to stay below the
// definitions, because initialisers within one file run in order of definition and a later one
// would overwrite the reset.
void ResetBoardGlobals() {
  std::memset(g_statusCellPos, 0, sizeof g_statusCellPos);
  std::memset(g_lessonCellPos, 0, sizeof g_lessonCellPos);
  std::memset(g_lessonCellAngles, 0, sizeof g_lessonCellAngles);
  std::memset(g_answerMarkerPos, 0, sizeof g_answerMarkerPos);

  std::memset(g_lessonText, 0, sizeof g_lessonText);
  std::memset(g_lessonSmallDigitText, 0, sizeof g_lessonSmallDigitText);
  std::memset(g_smallDigitCorner, 0, sizeof g_smallDigitCorner);
  g_glyphLayoutMode = GLYPHS_NONE;
  g_linearGlyphCount = 0;

  g_glyphFlightBusy = 0;
  std::memset(g_glyphFlightCells, 0, sizeof g_glyphFlightCells);
  g_glyphFlightHome = {};
  g_flightStartPos = {};
  g_flightEndPos = {};
  g_flightStartTangent = {};
  g_flightEndTangent = {};
  g_flightPoint = {};
  g_flightStartCopy = {};
  g_flightEndCopy = {};
  g_glyphFlightTangentLength = 0;
  // This and the span start away from zero, which the automatic zero fill of globals would not
  // give them.
  g_glyphFlightSpeed = 140.0f;
  g_glyphFlightSpan = 30.0f;
  g_glyphFlightTravel = 0;
  g_glyphFlightProgress = 0;

  std::memset(g_gridLayout, 0, sizeof g_gridLayout);
  g_gridLayoutInstalled = 0;
  std::memset(g_fullGridLayout, 0, sizeof g_fullGridLayout);
  g_gridLineVertices = {};
  g_fullGridVertices = {};
  // The identity, so it leaves the grid lines where their vertices put them until another matrix
  // is stored.
  g_gridLineMatrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  g_gridStyle = 0;

  std::memset(g_figureLineVertices, 0, sizeof g_figureLineVertices);
  // All zero, not the identity: such a matrix collapses every point, so UpdateFigureMatrix has to
  // run before figures are drawn.
  g_figureMatrix = {};
  std::memset(g_figurePoints, 0, sizeof g_figurePoints);
  g_figureLineTotal = 0;
  // Plain zeros, unlike ResetBoardFigures, which marks empty slots with a lineCount of -1 and
  // moves them to (-1000, 1200).
  std::memset(g_boardFigures, 0, sizeof g_boardFigures);
  // AllocateFigureLines counts up before it hands out a slot, so -1 makes the first figure take
  // slot 0; starting from 0 would lose that slot.
  g_lastFigureSlot = -1;
  g_figuresShown = 0;
  g_figureClockFlag = 0;
  g_figureAnimationFlag = 0;
  std::memset(g_questionFigures, 0, sizeof g_questionFigures);

  // Drops the pointer without deleting the board, so a live board has to be destroyed first; its
  // destructor is what frees the test header and questions.
  g_board = nullptr;
  // A fresh object rather than a zero fill, so that default member values, if the type has them,
  // take effect.
  g_boardGrid = CBoardGrid{};
  g_testActive = 0;
  std::memset(g_lineDirection, 0, sizeof g_lineDirection);

  std::memset(g_testFolderPaths, 0, sizeof g_testFolderPaths);
  // CreateFile reports failure with INVALID_HANDLE_VALUE and not with zero, so this value stands
  // for no open file.
  g_testFile = INVALID_HANDLE_VALUE;
  g_resultsHeader = ResultsHeader{};
  g_waitingResult = ResultRecord{};
  g_resultWaiting = 0;
  g_resultWaitStart = 0;

  std::memset(g_panelText, 0, sizeof g_panelText);
  std::memset(g_panelLineFlags, 0, sizeof g_panelLineFlags);
  std::memset(g_panelCellPos, 0, sizeof g_panelCellPos);
  g_panelPlacement = PANEL_ON_BOARD;
  g_panelVisible = 0;
  g_panelRotation = 0;
  std::memset(g_panelRowY, 0, sizeof g_panelRowY);
  g_panelCreditPage = -1;
}

// The first values, before WinMain.
[[maybe_unused]] static const int s_firstValues = (ResetBoardGlobals(), 0);
