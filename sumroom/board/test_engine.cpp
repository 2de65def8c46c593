// The test engine: loading and starting a test, the questions in turn, the answer check,
// marks and score, the board messages, the spoken score and the reset. Every board line,
// status text, registered answer and clip request is also written to the trace.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/win32/windows.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/board/pending_tests.h"
#include "sumroom/board/question_record.h"
#include "sumroom/board/test_files.h"
#include "sumroom/room/clock.h"
#include "sumroom/room/question_shapes.h"
#include "sumroom/room/room_box.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/timers.h"

namespace {

constexpr int kStatusNumber = 1;  // cells 1-2
constexpr int kStatusScore  = 8;  // cells 8-9
constexpr int kStatusTotal  = 15; // cells 15-16

// A message with fewer than four lines leaves the other texts null, and ShowMessage skips those. A
// text holds at most 15 characters, the width of a board line.
struct MessageLine {
  int         line;
  const char* text;
};
struct BoardMessage {
  int         code;
  MessageLine lines[4];
};
constexpr BoardMessage kMessages[] = {
    {BOARD_MSG_NO_TEST, {{2, "SORRY NO LESSON"}, {3, "TO LOAD        "}}},
    {BOARD_MSG_BAD_HEADER, {{0, "ERROR READING  "}, {1, "HEADER FILE    "}}},
    {BOARD_MSG_SHORT_TEST, {{0, "LESS QUESTIONS "}, {1, "THAN STATES IN "}, {2, "HEADER FILE    "}}},
    {BOARD_MSG_BAD_QUESTION, {{0, "ERROR READING  "}, {1, "QUESTION       "}}},
    {BOARD_MSG_EARLY_END, {{0, "TEST FINISHED "}, {1, "BEFORE FIRST  "}, {2, "QUESTION      "}}},
    {BOARD_MSG_FINISHED,
     {{0, "WELL DONE      "}, {1, "TEST FINISHED  "}, {2, "PRESS SPACE    "}, {3, "BAR TO FINISH  "}}},
    {BOARD_MSG_EMPTY_TEST, {{0, "NO QUESTIONS   "}, {1, "IN TEST FILE   "}}},
};

// The final message's counts: the last digit stands in column 11 whatever the count.
struct CountLine {
  int         line;
  const char* longLabel;
  const char* shortLabel;
};
constexpr CountLine kCountLines[] = {
    {6, "QUESTIONS  ", "QUESTIONS "}, {7, "CORRECT    ", "CORRECT   "}, {8, "WRONG      ", "WRONG     "}};

// The spoken score: each step's phrase and the timer that waits for it to end.
struct ScoreStep {
  int      topic;
  int      category;
  UINT_PTR timer;
};
constexpr ScoreStep kScoreSteps[4] = {{1, SND_CAT_TEST, TIMER_SCORE_STEP_1},
                                      {2, SND_CAT_GENERAL, TIMER_SCORE_STEP_2},
                                      {1, SND_CAT_TEST, TIMER_SCORE_STEP_3},
                                      {2, SND_CAT_GENERAL, TIMER_SCORE_STEP_4}};

void traceBoardLine(int n, const char* text) {
  char line[96];
  std::snprintf(line, sizeof line, "board line=%d text=\"%.15s\"", n, text);
  OutputDebugStringA(line);
}

void requestClip(int topic, int id, int category) {
  char line[64];
  std::snprintf(line, sizeof line, "board clip id=%d category=%d", id, category);
  OutputDebugStringA(line);
  PlayClipIfChanged(topic, id, category);
}

void playQuestionSound(const QuestionRecord& q) {
  // A soundId of 0 or below is silent, 1 plays the question's custom sound, and from 2 on the
  // value is itself the clip id.
  if (q.soundId == 1) {
    char line[64];
    std::snprintf(line, sizeof line, "board custom-sound n=%d", q.customSoundNumber);
    OutputDebugStringA(line);
    PlayCustomSound(q.customSoundNumber);
  } else if (q.soundId >= 2) {
    // The -1 request goes ahead of each clip the engine asks for, here as in RegisterAnswer and
    // SpeakScoreStep; it is not traced.
    PlayClipIfChanged(1, -1, 1);
    requestClip(1, q.soundId, SND_CAT_TEST);
  }
}

void traceStatus(const char* status) {
  char line[64];
  std::snprintf(line, sizeof line, "board status text=\"%.27s\"", status);
  OutputDebugStringA(line);
}

// "%d" into two status cells: a blank and the digit below 10, else the first two digits.
void writeStatusNumber(char* status, int cell, int n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", n);
  // 7 becomes a blank and '7'; 20 becomes '2' and '0'.
  if (n >= 0 && n < 10) {
    status[cell] = ' ';
    status[cell + 1] = digits[0];
  } else {
    status[cell] = digits[0];
    status[cell + 1] = digits[1] ? digits[1] : ' ';
  }
}

void restoreFarWallAndLights() {
  if (CRoomBox* wall = g_roomBoxes[ROOM_BOX_FAR_WALL]) {
    wall->SetAmbient(1, 1, 1, 1);
    wall->SetDiffuse(0.7f, 0.7f, 0.7f, 1);
    wall->SetSpecular(1, 1, 1, 1, 80);
  }
  SetDirectionalLightPreset(0, 1);
  SetPointLightPreset(0, 1);
}

}  // namespace

// ---- Loading and starting --------------------------------------------------------------

namespace {

// An error message on the board, and the reset two seconds later.
void failTest(CBoard& board, int message) {
  // TEST_RUNNING makes the glyph pass draw the message and makes LoadTest refuse another load
  // until ResetTest has run. testFailed is what stops NextQuestion and SubmitAnswer meanwhile.
  board.testState = TEST_RUNNING;
  board.testFailed = 1;
  board.answerLock = 1;
  board.nextReady = 1;
  board.ShowMessage(message);
  SetTimer(g_mainWindow, TIMER_TEST_ERROR, TEST_ERROR_DELAY_MS, nullptr);
}

}  // namespace

// Reads the header, then every question into its own buffer, and closes the file before StartTest.
// The error exits after a successful open close it too. Buffers allocated before an error stay
// until ResetTest frees them.
int CBoard::LoadTest(int testNumber, int folder) {
  if (testState != TEST_IDLE || testNumber < 1 || testNumber > 9) return TEST_LOAD_REFUSED;
  AllocTestHeader();
  if (!testHeader || !OpenTestFile(GetAppState(), testHeader, testNumber, folder)) {
    failTest(*this, BOARD_MSG_NO_TEST);
    return TEST_LOAD_ERROR;
  }
  const int count = testHeader->questionTotal;
  if (count < 1 || count > MAX_TEST_QUESTIONS) {
    CloseTestFile();
    questionCount = 0;
    failTest(*this, BOARD_MSG_BAD_HEADER);
    return TEST_LOAD_ERROR;
  }
  questionCount = count;
  AllocQuestions(count);
  for (int i = 0; i < count; ++i) {
    // With a header count of 5, a fifth record that cannot be read ends the load at i = 4; the
    // four good questions are not started on their own.
    if (!questions[i] || !ReadQuestionRecord(questions[i])) {
      CloseTestFile();
      failTest(*this, BOARD_MSG_SHORT_TEST);
      return TEST_LOAD_ERROR;
    }
  }
  CloseTestFile();
  StartTest();
  // A test whose first question cannot be shown is not started: the error stands with the
  // answers locked until the error timer resets the board.
  return testFailed ? TEST_LOAD_ERROR : TEST_LOAD_STARTED;
}

// Marks the test active and zeroes the scores before it shows anything. LoadTest has already
// refused counts below 1; the check here covers a start without loaded questions. The sound comes
// last, so a question that cannot be shown stays silent.
void CBoard::StartTest() {
  testState = TEST_RUNNING;
  g_testActive = 1;
  rightCount = 0;
  wrongCount = 0;
  ClearStatusNumbers();
  if (questionCount < 1) {
    failTest(*this, BOARD_MSG_EMPTY_TEST);
    return;
  }
  questionIndex = 0;
  ShowQuestionNumber();
  ClearBoard();
  if (!ShowQuestion(0)) {
    failTest(*this, BOARD_MSG_BAD_QUESTION);
    return;
  }
  writeStatusNumber(statusText, kStatusTotal, questionCount);
  traceStatus(statusText);
  playQuestionSound(*questions[0]);
}

// Shows questionIndex as it stands: RegisterAnswer has already moved it on through
// AdvanceQuestion, so adding 1 here would skip a question.
void CBoard::NextQuestion() {
  // Space while an error stands must not show a question of a test that never loaded.
  if (testFailed) return;
  ClearBoard();
  if (!HasCurrentQuestion()) {
    failTest(*this, BOARD_MSG_BAD_QUESTION);
    return;
  }
  // RegisterAnswer saved this style. A saved 0 is not put back; the grid then keeps the style it
  // has.
  if (savedGridStyle >= 1 && savedGridStyle <= 4) SetGridStyle(savedGridStyle);
  if (!ShowQuestion(questionIndex)) {
    failTest(*this, BOARD_MSG_BAD_QUESTION);
    return;
  }
  ShowQuestionNumber();
  playQuestionSound(*questions[questionIndex]);
}

// ---- Answers ---------------------------------------------------------------------------

int CBoard::IsAnswerRight() {
  if (testFailed || answerOption == ANSWER_MANUAL || answerLines[0] == -1) return 0;
  return CheckAnswerText();
}

// Cuts the answer field out of a copy, so the board's own text stays as typed, and compares it
// exactly with expected slot 0. With the field on columns 2..3, "X=12" yields "12". An empty line
// or field counts as not right.
int CBoard::CheckAnswerText() {
  const int line = answerLines[0];
  if (line < 0 || line >= BOARD_LINES) return 0;
  char copy[BOARD_LINE_SLOT];
  std::memcpy(copy, g_boardGrid.testText[line], BOARD_COLUMNS);
  copy[BOARD_COLUMNS] = '\0';
  const size_t length = std::strlen(copy);
  if (length < 1 || length > 15) return 0;
  if (!ExtractFieldText(copy, g_boardGrid.GetFieldStart(line), g_boardGrid.GetFieldEnd(line))) return 0;
  const size_t answer = std::strlen(copy);
  if (answer < 1 || answer > 15) return 0;
  return std::strcmp(copy, expectedAnswers[0]) == 0 ? 1 : 0;
}

// Both first and end are inclusive columns. end may reach 15, the place of the NUL, so at most 16
// bytes go into taken. On success the field replaces the start of text; on 0 text is unchanged.
int CBoard::ExtractFieldText(char* text, int first, int end) {
  // The text is one board line of 15 characters and its NUL.
  if (!text || first < 0 || first > BOARD_COLUMNS) return 0;
  if (end > BOARD_COLUMNS) end = BOARD_COLUMNS;
  if (end < first) return 0;
  char taken[32] = {};
  const int count = end - first + 1;
  std::memcpy(taken, text + first, static_cast<size_t>(count));
  if (taken[0] == '\0') return 0;
  // Every blank becomes NUL, not just trailing ones, so strlen stops at the first: "12  " has
  // length 2, and a field that begins with a blank has length 0 and fails below.
  for (int i = count - 1; i >= 0; --i)
    if (taken[i] == ' ') taken[i] = '\0';
  const int main = answerLines[0];
  const size_t length = std::strlen(taken);
  // A right-to-left field holds its rightmost screen cell first.
  if (main >= 0 && main < BOARD_LINES && g_lineDirection[main] == 0 && length > 1)
    for (size_t i = 0, j = length - 1; i < j; ++i, --j) std::swap(taken[i], taken[j]);
  if (length == 0) return 0;
  std::memcpy(text, taken, length);
  text[length] = '\0';
  return 1;
}

int CBoard::SubmitAnswer() {
  if (testFailed) return 0;  // an error stands: nothing registers
  // Without an answer line the answer registers as wrong. The result says whether another question
  // follows.
  if (answerLines[0] != -1) return RegisterAnswer(CheckAnswerText());
  return RegisterAnswer(0);
}

// The order matters: the trace and MarkAnswer still need the answered question's index, which
// AdvanceQuestion then changes. The result is 1 when another question waits and 0 when the test is
// finished.
int CBoard::RegisterAnswer(int right) {
  savedGridStyle = GetGridStyle();
  std::srand(static_cast<unsigned>(platform::CalendarTime()));
  int clip;
  if (right) {
    ++rightCount;
    clip = SND_RIGHT_FIRST + std::rand() % 5;
  } else {
    ++wrongCount;
    clip = SND_WRONG_FIRST + std::rand() % 5;
  }
  char line[96];
  std::snprintf(line, sizeof line, "board answer question=%d right=%d score=%d wrong=%d", questionIndex + 1,
                right ? 1 : 0, rightCount, wrongCount);
  OutputDebugStringA(line);
  PlayClipIfChanged(1, -1, 1);
  requestClip(1, clip, SND_CAT_TEST);
  MarkAnswer(right);
  const int more = AdvanceQuestion();
  if (!more) testState = TEST_FINISHED;
  nextReady = 1;
  return more;
}

// The mark sits 28 to the right of the field's rightmost screen cell: the end column for
// left-to-right, the start column for right-to-left. A field end of 15 is drawn back to column 14.
// The status mapper shows ':' as the tick model and ';' as the cross.
void CBoard::MarkAnswer(int right) {
  writeStatusNumber(statusText, kStatusScore, rightCount);
  ClearAnswerMarks();
  const int line = answerLines[0];
  if (line >= 0 && line < BOARD_LINES) {
    const QuestionRecord* q = questionIndex >= 0 && questionIndex < QUESTION_SLOT_COUNT ? questions[questionIndex] : nullptr;
    const bool leftToRight = !q || q->lineDirection[line] != 0;
    int column = leftToRight ? g_boardGrid.GetFieldEnd(line) : g_boardGrid.GetFieldStart(line);
    if (column < 0) column = 0;
    if (column > BOARD_COLUMNS - 1) column = BOARD_COLUMNS - 1;
    g_statusCellPos[STATUS_MARK_FIRST + line].x = g_boardGrid.cellPos[line * BOARD_COLUMNS + column].x + 28;
    statusText[STATUS_MARK_FIRST + line] = right ? ':' : ';';
  }
  traceStatus(statusText);
}

// With 3 questions the index goes 0, 1, 2 and stays at 2 when this returns 0, so questionIndex + 1
// still gives the number asked.
int CBoard::AdvanceQuestion() {
  if (questionIndex + 1 < questionCount) {
    ++questionIndex;
    return 1;
  }
  return 0;
}

char* CBoard::GetExpectedAnswer(int slot) {
  // An unknown slot falls back to slot 0; the pointer leads into the board's own buffer.
  if (slot < 0 || slot >= ANSWER_SLOT_COUNT) slot = 0;
  return expectedAnswers[slot];
}

// ---- The end of a test -----------------------------------------------------------------

void CBoard::SpeakScoreStep(int step) {
  if (step < 0 || step > 3) return;
  // Step 0 fixes the numbers that steps 1 and 3 speak, so it must run first, and later changes to
  // the counts do not reach the sentence. For 7 right of 10 the phrases are intro, 7, link, 10,
  // each number being its own clip id.
  if (step == 0) {
    spokenRight = rightCount;
    spokenAsked = questionIndex + 1;
  }
  const int phrase[4] = {SND_SCORE_INTRO, spokenRight, SND_SCORE_LINK, spokenAsked};
  PlayClipIfChanged(1, -1, 1);
  requestClip(kScoreSteps[step].topic, phrase[step], kScoreSteps[step].category);
  SetTimer(g_mainWindow, kScoreSteps[step].timer, SCORE_STEP_POLL_MS, nullptr);
}

// Returns the board to the idle state that LoadTest requires. The scores are left alone, since
// StartTest zeroes them. Leaving MODE_TEST also stops RenderTestBoardGlyphs.
void CBoard::ResetTest() {
  // A pending error or automatic step would otherwise end or start a test later unasked.
  KillTimer(g_mainWindow, TIMER_TEST_ERROR);
  KillTimer(g_mainWindow, TIMER_AUTO_NEXT);
  ClearQuestionScene();
  testState = TEST_IDLE;
  testFailed = 0;
  answerLock = 1;
  nextReady = 1;
  questionCount = 0;
  questionIndex = 0;
  FreeTestHeader();
  FreeQuestions();
  ClearBoard();
  g_testActive = 0;
  extraAnswerLines = 0;
  ClearAnswerLines();
  SetGridStyle(0);
  g_boardGrid.SetAllCursorColumns(0);
  g_boardGrid.SetAllFieldEnds(10);
  g_boardGrid.SetAllFieldStarts(0);
  g_boardGrid.SetAllPointFlags(0);
  g_boardGrid.SetAllMinusFlags(0);
  ClearStatusNumbers();
  ClearAnswerMarks();
  traceStatus(statusText);
  SetInteractionMode(MODE_OFF);
  UpdatePanelLights();
  restoreFarWallAndLights();
}

void CBoard::ClearQuestionScene() {
  HideBoardFigures();
  HideQuestionShapes();
  ClearFigureClockFlag();
  ClearFigureAnimationFlag();
  ClearClockSetTimeMode();
  HideAngleSectors();
}

// An unknown code leaves an empty board in the default layout. Each written line also raises its
// line flag, without which the glyph pass skips it, and the glyphs are mapped once at the end.
void CBoard::ShowMessage(int code) {
  ClearBoard();
  LayoutDefaultCells();
  auto write = [&](int n, const char* text) {
    std::memcpy(g_boardGrid.testText[n], text, std::strlen(text) + 1);
    lineFlags[n] = 1;
    traceBoardLine(n, g_boardGrid.testText[n]);
  };
  for (const BoardMessage& m : kMessages) {
    if (m.code != code) continue;
    for (const MessageLine& l : m.lines)
      if (l.text) write(l.line, l.text);
  }
  if (code == BOARD_MSG_FINISHED) {
    // The result screen stays until the pupil's Space: a pending automatic step must not end it.
    KillTimer(g_mainWindow, TIMER_AUTO_NEXT);
    const int counts[3] = {questionIndex + 1, rightCount, wrongCount};
    // A count of 7 gives "CORRECT    7" and 12 gives "CORRECT   12", both ending in column 11.
    for (int i = 0; i < 3; ++i) {
      char text[BOARD_LINE_SLOT];
      std::snprintf(text, sizeof text, "%s%d", counts[i] <= 9 ? kCountLines[i].longLabel : kCountLines[i].shortLabel,
                    counts[i]);
      write(kCountLines[i].line, text);
    }
  }
  MapTextToGlyphs();
}

// ---- Status line and buffers -----------------------------------------------------------

void CBoard::ShowQuestionNumber() {
  writeStatusNumber(statusText, kStatusNumber, questionIndex + 1);
  traceStatus(statusText);
}

void CBoard::ClearStatusNumbers() {
  // The same cells as kStatusNumber, kStatusScore and kStatusTotal with their second digits; these
  // must change together.
  for (int cell : {1, 2, 8, 9, 15, 16}) statusText[cell] = ' ';
}

void CBoard::AllocTestHeader() {
  FreeTestHeader();
  // Null when memory runs out; LoadTest tests for that before it opens the file.
  testHeader = new (std::nothrow) TestHeader();
}

void CBoard::FreeTestHeader() {
  delete testHeader;
  testHeader = nullptr;
}

void CBoard::AllocQuestions(int n) {
  // Runs over all slots, not just n, so those from n on end up null and no question of an earlier
  // test remains.
  for (int i = 0; i < QUESTION_SLOT_COUNT; ++i) {
    delete questions[i];
    // Zero-filled, so a buffer is never read before its record arrives.
    questions[i] = i < n ? new (std::nothrow) QuestionRecord() : nullptr;
  }
}

void CBoard::FreeQuestions() {
  for (QuestionRecord*& q : questions) {
    delete q;
    // Cleared so that a second free, or the delete in AllocQuestions, meets null and not a freed
    // buffer.
    q = nullptr;
  }
}
