// Answering on the board through the gl renderer: a palette digit on the pointer, a carry
// digit placed over a column sum, and an answer typed from the units upwards. Each picture
// is written into the build tree to be looked at; pixel checks guard the essentials.
#include <gtest/gtest.h>

#include <string>

#include "sumroom/board/board.h"
#include "sumroom/board/question_record.h"
#include "sumroom/shell/input_devices.h"
#include "tests/board_gl/board_gl_fixture.h"

namespace {

using boardgl::Changed;

class AnswersGl : public boardgl::BoardGlTest {
 protected:
  void TearDown() override {
    if (g_board) g_board->questions[0] = nullptr;
    BoardGlTest::TearDown();
  }
  // The test text mapped to its glyphs, then a picture from the board view.
  static seam::d3d::BackBuffer Shot(const std::string& name) {
    g_board->MapTextToGlyphs();
    return BoardGlTest::Shot(name);
  }
  // "  234 + 158 = ?" as a column sum: lines 2 and 4 the numbers, line 8 the answer, written
  // right to left in columns 0..3 (the screen's right edge).
  void ColumnSum() {
    record_ = {};
    for (int n = 0; n < 10; ++n) {
      record_.lineRole[n] = LINE_ROLE_TEXT;
      record_.lineDirection[n] = 1;
      record_.smallDigitCorner[n] = 0;
    }
    record_.lineRole[8] = LINE_ROLE_ANSWER;
    record_.lineDirection[8] = 0;
    g_board->questions[0] = &record_;
    const char* const lines[10] = {"ADD THE NUMBERS", "", "            234", "", "          + 158", "", "", "", "", ""};
    WriteLines(g_boardGrid.testText, lines, 10);
    ASSERT_EQ(g_board->LayoutQuestionCells(0), 1);
    g_board->LayoutPalette();
    g_board->testState = TEST_RUNNING;
    g_board->answerLock = 0;
    for (int n : {0, 2, 4, 8}) g_board->lineFlags[n] = 1;
    g_board->answerLines[0] = 8;
    g_lineDirection[8] = 0;
    g_boardGrid.SetFieldStart(8, 0);
    g_boardGrid.SetFieldEnd(8, 4);
    g_boardGrid.SetCursorColumn(0, 8);
  }
  // The cursor on board-plane point (hx, hy) of the hot spot.
  static void PointAt(float hx, float hy) {
    g_cursorX = static_cast<int>(hx) + 15;
    g_cursorY = static_cast<int>(hy) - 32;
    g_boardGrid.SetCursorPos(static_cast<float>(g_cursorX), static_cast<float>(g_cursorY));
  }
  QuestionRecord record_;
};

TEST_F(AnswersGl, DragCarryAndAColumnAnswer) {
  EnterBoardRoom();
  ASSERT_FALSE(HasFatalFailure());
  g_interactionMode = MODE_TEST;
  ColumnSum();
  const D3DVECTOR target = g_boardGrid.cellPos[8 * 15 + 1];
  PointAt(target.x, target.y);
  const auto idle = Shot("answers_idle");
  // A palette 2 picked up and carried over the answer line.
  const D3DVECTOR tile = g_boardGrid.palettePos[2];
  PointAt(tile.x, tile.y);
  g_boardGrid.PickCharacter(g_cursorX, g_cursorY);
  ASSERT_EQ(g_boardGrid.dragState, DRAG_CHARACTER);
  // On its way, between two lines and two columns, where no cell would show it.
  PointAt(target.x - 65, target.y + 66);
  const auto dragging = Shot("answers_dragging_digit");
  EXPECT_GT(Changed(dragging, idle), 100);
  PointAt(target.x, target.y + 10);
  g_boardGrid.DropCharacter(g_cursorX, g_cursorY);
  EXPECT_EQ(g_boardGrid.testText[8][0], '2');
  // 4 + 8 = 12: the carry 1 over the tens column of the top number.
  const D3DVECTOR one = g_boardGrid.palettePos[1];
  PointAt(one.x, one.y);
  g_boardGrid.PickSmallDigit(g_cursorX, g_cursorY);
  const D3DVECTOR tens = g_boardGrid.cellPos[2 * 15 + 13];
  PointAt(tens.x, tens.y);
  g_boardGrid.DropSmallDigit(g_cursorX, g_cursorY);
  ASSERT_EQ(g_boardGrid.smallDigitCount[2], 1);
  const auto carried = Shot("answers_carry_digit");
  EXPECT_GT(Changed(carried, dragging), 50);
  // The rest typed from the units upwards: 2 is there, then 9 and 3 make 392.
  g_boardGrid.TypeCharacter(9, '9', 0);
  g_boardGrid.TypeCharacter(3, '3', 0);
  EXPECT_EQ(std::string(g_boardGrid.testText[8], 3), "293");
  PointAt(target.x + 200, target.y - 60);
  const auto answered = Shot("answers_column_sum");
  EXPECT_GT(Changed(answered, carried), 100);
}

}  // namespace
