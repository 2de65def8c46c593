// The board object and its test engine: the answer option (kept in the settings), the loaded
// test and its current question, the score, the status line and its marks, the board
// messages, the line flags that decide which board lines become glyphs, the board text
// mappers and the cell layouts. The Space and Return actions, the window timers, the room's
// update and render, the scripts and the input dispatch call it.
#pragma once

#include <cstdint>

#include "platform/d3d/d3dtypes.h"
#include "records/results_file.h"
#include "sumroom/board/board_grid.h"

struct QuestionRecord;
struct TestHeader;

constexpr int ANSWER_AUTO   = 0;
constexpr int ANSWER_MANUAL = 1;

constexpr int TEST_IDLE         = 0;
constexpr int TEST_RUNNING      = 1;
constexpr int TEST_FINISHED     = 2;
constexpr int TEST_RESULT_SHOWN = 3;

// CBoard::LoadTest's results.
constexpr int TEST_LOAD_REFUSED = 0;
constexpr int TEST_LOAD_ERROR   = 1;  // the board shows the error; TIMER_TEST_ERROR resets it
constexpr int TEST_LOAD_STARTED = 2;

constexpr int BOARD_MSG_NO_TEST      = 6;
constexpr int BOARD_MSG_BAD_HEADER   = 7;
constexpr int BOARD_MSG_SHORT_TEST   = 8;
constexpr int BOARD_MSG_BAD_QUESTION = 9;
constexpr int BOARD_MSG_EARLY_END    = 10;
constexpr int BOARD_MSG_FINISHED     = 11;
constexpr int BOARD_MSG_EMPTY_TEST   = 13;

constexpr int STATUS_LENGTH       = 27;
constexpr int STATUS_MARK_FIRST   = 17;  // cells 17..26: the tick or cross of lines 0..9
constexpr int ANSWER_SLOT_COUNT   = 9;
constexpr int QUESTION_SLOT_COUNT = 21;
constexpr int MAX_TEST_QUESTIONS  = 20;
constexpr int EXPECTED_ANSWER_SLOT = 32;

constexpr unsigned TEST_ERROR_DELAY_MS = 2000;
constexpr unsigned SCORE_STEP_POLL_MS  = 200;

class CBoard {
 public:
  // Default cell layout, no test, no line flagged, automatic answers, the test folders.
  CBoard();
  ~CBoard();
  CBoard(const CBoard&) = delete;
  CBoard& operator=(const CBoard&) = delete;

  int  GetAnswerOption() const { return answerOption; }
  // Switching a running test from manual to automatic records it as automatic.
  void SetAnswerOption(int option);
  // Manual becomes automatic, anything else manual; the manual-answer button shows it.
  void ToggleAnswerOption();
  void SaveAnswerOption() { testAnswerOption = answerOption; }
  int  GetTestAnswerOption() const { return testAnswerOption; }

  // The test run (test_engine.cpp). LoadTest: TEST_LOAD_REFUSED while a test is loaded or
  // for a number outside 1..9; TEST_LOAD_ERROR when an error message shows (also when the
  // first question cannot be shown); TEST_LOAD_STARTED with the first question shown.
  int  LoadTest(int testNumber, int folder);
  void StartTest();
  void NextQuestion();
  int  IsAnswerRight();
  int  CheckAnswerText();
  // Cuts the answer out of columns first..end of text (in place); 0 for an empty answer.
  int  ExtractFieldText(char* text, int first, int end);
  int  SubmitAnswer();
  // Counts, sounds and marks the answer; 1 when a further question follows.
  int  RegisterAnswer(int right);
  void MarkAnswer(int right);
  int  AdvanceQuestion();
  int  HasCurrentQuestion() const { return questionIndex < questionCount; }
  int  GetQuestionIndex() const { return questionIndex; }
  void SetQuestionIndex(int index) { questionIndex = index; }
  char* GetExpectedAnswer(int slot);
  // Step 0..3 of the spoken score after a test.
  void SpeakScoreStep(int step);
  void ResetTest();
  void EndTest() { ResetTest(); }
  void ClearQuestionScene();
  void ShowMessage(int message);
  void ShowQuestionNumber();
  void ClearStatusNumbers();
  void AllocTestHeader();
  void FreeTestHeader();
  void AllocQuestions(int n);
  void FreeQuestions();

  // Questions (test_files.cpp): 1 shown, 0 rejected.
  int ShowQuestion(int questionIndex);
  int AddQuestionFigures(int questionIndex, int* figureCount, int* clockAdded);
  int ShowQuestionShapes(int questionIndex);
  int ShowQuestionSectors(int questionIndex);

  // The finished test's record into "results.dat" when results are stored (test_results.cpp).
  void RecordTestResult(int testNumber);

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
  int             testAnswerOption = ANSWER_AUTO;
  ResultRecord    resultRecord = {};
  int32_t         savedGridStyle = 0;
  char            statusText[STATUS_LENGTH + 1] = {};
  TestHeader*     testHeader = nullptr;
  QuestionRecord* questions[QUESTION_SLOT_COUNT] = {};
  int32_t         lineFlags[BOARD_LINES] = {};
  int32_t         smallDigitLineFlags[BOARD_LINES] = {};
  D3DVECTOR       cellOffsets[BOARD_CELL_COUNT] = {};  // angles of the test glyphs (x, y used)
  int32_t         testState = TEST_IDLE;
  int32_t         answerLock = 1;  // 1: Return does not submit
  int32_t         nextReady = 1;   // 1: an answer was registered, the next step may run
  int32_t         questionIndex = 0;
  int32_t         questionCount = 0;
  int32_t         rightCount = 0;
  int32_t         wrongCount = 0;
  char            expectedAnswers[ANSWER_SLOT_COUNT][EXPECTED_ANSWER_SLOT] = {};
  int32_t         extraAnswerLines = 0;
  int32_t         answerLines[ANSWER_SLOT_COUNT] = {};
  // 1 while an error message stands on the board: no question is shown and nothing
  // registers until the error timer resets the board.
  int32_t         testFailed = 0;
  // The score being read out, kept when it starts: the Space that ends the test resets the
  // counts while the later phrases are still to come.
  int32_t         spokenRight = 0;
  int32_t         spokenAsked = 0;
};

extern CBoard* g_board;
extern int g_testActive;  // 1 from a test's start until its reset

// 1 when custom sound n's file opens for reading.
int CustomSoundFileExists(int number);
