/*
 * Builds and clears the board object and keeps its two texts, the test lines and the status line,
 * apart from the glyph pointers derived from them. The characters change first; MapTextToGlyphs
 * and MapStatusToGlyphs then turn them into glyph pointers, so a text change reaches the glyph
 * arrays only after the matching call. The line flags choose which test lines are mapped, and
 * ClearBoard resets text, flags and glyphs together.
 */
#include "sumroom/board/board.h"

#include "platform/win32/debug_output.h"

#include <cstdio>
#include <cstring>

#include "sumroom/board/glyph_mapping.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/room_box.h"
#include "sumroom/board/question_record.h"
#include "sumroom/board/test_files.h"
#include "sumroom/room/load_stages.h"


namespace {

constexpr char kBlankLine[] = "               ";  // 15 blanks
static_assert(sizeof kBlankLine == BOARD_LINE_SLOT);

constexpr char kStatusHeadings[] = "Q  SCORE  TOTAL            ";
static_assert(sizeof kStatusHeadings == STATUS_LENGTH + 1);

}  // namespace

CBoard::CBoard() {
  LayoutDefaultCells();
  ClearLineFlags();
  ClearAnswerLines();
  std::memset(statusText, ' ', STATUS_LENGTH);
  BuildTestFolderPaths();
}

CBoard::~CBoard() {
  FreeTestHeader();
  FreeQuestions();
}

void CBoard::SetAnswerOption(int option) {
  // Only this direction is recorded: going back to manual later leaves testAnswerOption automatic.
  if (testState >= TEST_RUNNING && answerOption == ANSWER_MANUAL && option == ANSWER_AUTO)
    testAnswerOption = ANSWER_AUTO;
  answerOption = option;
}

void CBoard::ToggleAnswerOption() {
  SetAnswerOption(answerOption == ANSWER_MANUAL ? ANSWER_AUTO : ANSWER_MANUAL);
  if (g_panelButtons[PANEL_BUTTON_MANUAL_ANSWER])
    g_panelButtons[PANEL_BUTTON_MANUAL_ANSWER]->SetLit(answerOption == ANSWER_MANUAL);
}

float CBoard::GetLineOffsetY(int line) {
  if (line < 0 || line >= BOARD_LINES) line = BOARD_LINES - 1;
  return -25.0f - 45.0f * static_cast<float>(line);
}

void CBoard::ClearBoard() {
  for (int n = 0; n < BOARD_LINES; ++n) {
    std::memcpy(g_boardGrid.testText[n], kBlankLine, BOARD_LINE_SLOT);
    g_boardGrid.smallDigitCount[n] = 0;
    smallDigitLineFlags[n] = 0;
  }
  ClearLineFlags();
  for (int i = 0; i < BOARD_CELL_COUNT; ++i) {
    if (g_testGlyphs) g_testGlyphs[i] = nullptr;
    if (g_smallDigitGlyphs) g_smallDigitGlyphs[i] = nullptr;
  }
  ClearAnswerLines();
  ClearAnswerMarks();
  HideBoardFigures();
}

void CBoard::MapTextToGlyphs() {
  for (int n = 0; n < BOARD_LINES; ++n) {
    // An unflagged line keeps the glyph pointers it had.
    if (!lineFlags[n]) continue;
    MapGlyphLine(MAPPER_TEST, g_boardGrid.testText[n], g_testGlyphs ? g_testGlyphs + n * BOARD_COLUMNS : nullptr,
                 BOARD_COLUMNS);
  }
}

void CBoard::MapStatusToGlyphs() { MapGlyphLine(MAPPER_STATUS, statusText, g_statusGlyphs, STATUS_LENGTH); }

void CBoard::ClearLineFlags() {
  for (int32_t& f : lineFlags) f = 0;
}

void CBoard::ClearAnswerLines() {
  for (int32_t& l : answerLines) l = -1;
}

void CBoard::ClearAnswerMarks() { std::memset(statusText + STATUS_MARK_FIRST, ' ', STATUS_LENGTH - STATUS_MARK_FIRST); }

void CBoard::SetStatusText(int kind, int folder) {
  char text[STATUS_LENGTH + 1];
  // Text, one digit and padding make exactly 27 characters, which holds only while folder + 1 is a
  // single digit.
  if (kind == 2 && folder >= 0 && folder <= 5)
    std::snprintf(text, sizeof text, "F  Folder Tests%d           ", folder + 1);
  else if (kind == 2)
    std::snprintf(text, sizeof text, "%-27s", "F  UnknownFolder");
  else
    std::memcpy(text, kStatusHeadings, sizeof text);
  // Copies the terminator too, and the blanks in cells 17..26 wipe the answer marks.
  std::memcpy(statusText, text, sizeof statusText);
  char trace[64];
  std::snprintf(trace, sizeof trace, "board status text=\"%.27s\"", statusText);
  OutputDebugStringA(trace);
}
