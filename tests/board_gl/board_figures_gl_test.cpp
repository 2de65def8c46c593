// Questions with board figures through the gl renderer in the tutor's own room: every shape
// kind and clock faces of each size class, loaded from a test file as a pupil meets them.
// Each picture is written into the build tree to be looked at.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/d3d/d3d_layer.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/board/question_record.h"
#include "sumroom/board/test_files.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/clock.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/shell/state_chain.h"
#include "sumroom/shell/winmain.h"
#include "tests/board_gl/board_gl_fixture.h"

namespace {

// What a, b and c mean depends on the kind; values a kind does not use are given as 0.
struct Figure {
  int   kind;  // 2: a clock (a is its radius), else the line figure's shape kind
  float x, y, a, b, c;
};

// Builds one question record as it will stand in the test file. There must be no more figures than
// q.objects has room for; the table below uses at most four.
QuestionRecord question(const std::vector<Figure>& figures) {
  // Zeroed, so object slots past the listed figures stay disabled.
  QuestionRecord q{};
  for (int n = 0; n < QUESTION_LINES; ++n) {
    q.lineDirection[n] = 1;
    q.lineRole[n] = LINE_ROLE_TEXT;
    // Fifteen blanks and the terminator fill the 16 bytes.
    std::memcpy(q.lineText[n], "               ", 16);
  }
  std::memcpy(q.lineText[0], "NAME THE SHAPES", 16);
  q.lineRole[1] = LINE_ROLE_ANSWER_SHOWN;
  std::memcpy(q.lineText[1], "ANSWER =       ", 16);
  // "ANSWER =" takes columns 0 to 7 and column 8 stays blank, so the three-column field begins at
  // 9.
  q.fieldFirstColumn[1] = 9;
  q.fieldLastColumn[1] = 11;
  std::memcpy(q.expectedAnswer, "1", 2);
  for (size_t k = 0; k < figures.size(); ++k) {
    const Figure& f = figures[k];
    QuestionObject& o = q.objects[k];
    o.enabled = 1;
    o.x = f.x;
    o.y = f.y;
    if (f.kind == 2) {
      o.kind = 2;
      o.clockRadius = f.a;
      o.clockSecondsHand = 100;
      o.clockSeconds = 40;
      o.clockMinutes = 10;
      // The hour follows the figure's place in the list, so clocks on one board differ: places 1
      // and 2 show 5 and 8, and place 3 shows 11.
      o.clockHours = 2 + static_cast<int>(k) * 3;
    } else {
      o.kind = 1;
      o.subtype = f.kind;
      o.parameter[0] = f.a;
      o.parameter[1] = f.b;
      o.parameter[2] = f.c;
    }
  }
  return q;
}

// Four figures a question, in the board's four quarters beside the text.
const std::vector<std::vector<Figure>> kQuestions = {
    {{SHAPE_SQUARE, 80, 390, 130, 0, 0}, {SHAPE_CIRCLE, 510, 320, 70, 0, 0},
     {SHAPE_TRIANGLE, 80, 90, 180, 0.9f, 0.7f}, {2, 510, 150, 50, 0, 0}},
    {{SHAPE_RECTANGLE, 70, 390, 200, 120, 0}, {SHAPE_ELLIPSE, 510, 320, 110, 60, 0},
     {SHAPE_RIGHT_TRIANGLE, 80, 90, 180, 120, 0}, {SHAPE_PENTAGON, 510, 150, 70, 0, 0}},
    {{SHAPE_PARALLELOGRAM, 110, 390, 160, 110, 40}, {SHAPE_RHOMBUS, 430, 390, 120, 0, 50},
     {SHAPE_TRAPEZIUM, 120, 220, 120, 120, 40}, {SHAPE_HEXAGON, 510, 150, 70, 0, 0}},
    {{SHAPE_KITE, 180, 400, 50, 110, 60}, {SHAPE_HEPTAGON, 510, 320, 70, 0, 0},
     {SHAPE_OCTAGON, 180, 150, 70, 0, 0}, {SHAPE_ANGLE, 400, 90, 180, 0.9f, 0}},
    {{SHAPE_HLINE, 70, 330, 200, 0, 0}, {SHAPE_VLINE, 170, 400, 140, 0, 0},
     {SHAPE_ARC, 510, 320, 70, 30, 300}, {SHAPE_SECTOR, 180, 150, 70, 0, 120}},
    {{SHAPE_SEGMENT, 110, 250, 60, 200, 340}, {2, 300, 250, 62, 0, 0}, {2, 540, 260, 102, 0, 0}},
};

using BoardFiguresGl = boardgl::BoardGlTest;
using boardgl::Changed;

TEST_F(BoardFiguresGl, EachFigureKindAndClockOnTheBoard) {
  EnterBoardRoom();
  std::filesystem::create_directories("tests1");
  {
    TestHeader h{};
    // Must equal the number of records written after the header.
    h.questionTotal = static_cast<int>(kQuestions.size());
    // The file is the header and then the records as raw bytes, back to back. The enclosing block
    // closes the stream, which flushes the data before LoadTest reads it.
    std::ofstream out("tests1/test3001.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (const auto& figures : kQuestions) {
      const QuestionRecord q = question(figures);
      out.write(reinterpret_cast<const char*>(&q), sizeof q);
    }
  }
  // Has to be set before LoadTest, which finds the file through it. The absolute path holds even
  // if the working directory changes.
  std::snprintf(g_testFolderPaths[0], TEST_PATH_MAX, "%s", std::filesystem::absolute("tests1").c_str());
  g_interactionMode = MODE_TEST;
  g_board->SetStatusText(1, 0);
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  for (size_t i = 0; i < kQuestions.size(); ++i) {
    // The trace counts from 0, whereas the picture names count from 1.
    SCOPED_TRACE(i);
    ASSERT_EQ(AreBoardFiguresShown(), 1);
    const auto shown = Shot("board_figures_question_" + std::to_string(i + 1));
    // Read while the last frame drawn still had its figures; the next shot renders one without
    // them.
    const int lines = GetFigureLineCount();
    // Between the two pictures the test changes nothing but this flag, so the difference measures
    // the figures and not the question's text.
    g_figuresShown = 0;
    const auto hidden = Shot("board_figures_question_" + std::to_string(i + 1) + "_hidden");
    // Put back before moving on, so the next question is not pictured with its figures off.
    g_figuresShown = 1;
    EXPECT_GT(lines, 0);
    EXPECT_GT(Changed(shown, hidden), 300);
    g_board->SubmitAnswer();
    // Skipped after the last question: six questions need five steps.
    if (i + 1 < kQuestions.size()) g_board->NextQuestion();
  }
}

}  // namespace
