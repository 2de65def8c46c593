// The board object: its answer option (kept in the settings), the status line, the line
// flags that decide which board lines become glyphs, the board text mappers and the cell
// layouts. The shell, the room's update and render, the scripts and the window timers call
// it; loading tests, checking answers and the spoken score come with the test engine.
#pragma once

#include <cstdint>

#include "platform/d3d/d3dtypes.h"
#include "sumroom/board/board_grid.h"

struct QuestionRecord;

constexpr int ANSWER_AUTO   = 0;
constexpr int ANSWER_MANUAL = 1;

constexpr int TEST_IDLE         = 0;
constexpr int TEST_RUNNING      = 1;
constexpr int TEST_FINISHED     = 2;
constexpr int TEST_RESULT_SHOWN = 3;

constexpr int STATUS_LENGTH      = 27;
constexpr int STATUS_MARK_FIRST  = 17;  // cells 17..26: the tick or cross of lines 0..9
constexpr int ANSWER_SLOT_COUNT  = 9;
constexpr int QUESTION_SLOT_COUNT = 21;

class CBoard {
 public:
  // Default cell layout, no test, no line flagged, automatic answers.
  CBoard();
  ~CBoard();
  CBoard(const CBoard&) = delete;
  CBoard& operator=(const CBoard&) = delete;

  int  GetAnswerOption() const { return answerOption; }
  void SetAnswerOption(int option) { answerOption = option; }
  // Step n of the spoken score after a test; nothing to speak without a test engine.
  void SpeakScoreStep(int step);
  void ResetTest();

  // The y of board line n below the board's top: -25 - 45n for n 0..9, else line 9's.
  static float GetLineOffsetY(int line);
  // Blanks the test text, its glyphs, small digits, flags, answer lines, marks and figures.
  void ClearBoard();
  // Maps the flagged lines of the test text into g_testGlyphs; unknown characters become NUL.
  void MapTextToGlyphs();
  // Maps the 27 status characters into g_statusGlyphs; unknown characters become NUL.
  void MapStatusToGlyphs();
  void ClearLineFlags();
  void ClearAnswerLines();
  void ClearAnswerMarks();
  // kind 2 names test folder 0..5; any other kind the question, score and total headings.
  void SetStatusText(int kind, int folder);

  // Cell layouts (board_layout.cpp).
  void LayoutDefaultCells();
  // Returns 1 when all ten lines of the question are laid out, 0 for a bad corner or
  // direction (the lines before it stay laid out).
  int  LayoutQuestionCells(int questionIndex);
  void LayoutPalette();
  void LayoutStatusLine();
  void LayoutAnswerMarkers();

  int             answerOption = ANSWER_AUTO;
  char            statusText[STATUS_LENGTH + 1] = {};
  QuestionRecord* questions[QUESTION_SLOT_COUNT] = {};
  int32_t         lineFlags[BOARD_LINES] = {};
  int32_t         smallDigitLineFlags[BOARD_LINES] = {};
  D3DVECTOR       cellOffsets[BOARD_CELL_COUNT] = {};  // angles of the test glyphs (x, y used)
  int32_t         testState = TEST_IDLE;
  int32_t         answerLines[ANSWER_SLOT_COUNT] = {};
};

extern CBoard* g_board;
