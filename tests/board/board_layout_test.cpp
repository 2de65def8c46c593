// Where the board puts its cells: default and question cells with their hit rectangles and
// small digits, the lesson cells, palette tiles, status cells and answer-slot markers, on
// the room's board rectangle (850, 770, 1550, 230) and board box (850, 230, 2390).
#include <gtest/gtest.h>

#include <memory>

#include "sumroom/board/question_record.h"
#include "tests/board/board_test_support.h"

using boardtest::BoardTest;

namespace {

// Checks cell coordinates by running a layout call of the board or lesson code and reading the
// position and rectangle globals it fills. The small helpers compare a vector or rectangle field
// by field, so a failure names the wrong coordinate. Cells are indexed as line * 15 + column, and
// y grows upwards, which is why a rectangle's top is larger than its bottom. The fixture hands out
// one question record that a test bends before laying it out.
void ExpectAt(const D3DVECTOR& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

void ExpectRect(const GridRect& r, int left, int top, int right, int bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

struct OffsetCase {
  int   line;
  float offset;
};

class LineOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(LineOffset, IsTwentyFiveAndFortyFivePerLineBelowTheTop) {
  EXPECT_FLOAT_EQ(CBoard::GetLineOffsetY(GetParam().line), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineOffset,
                         ::testing::Values(OffsetCase{0, -25}, OffsetCase{1, -70}, OffsetCase{5, -250},
                                           OffsetCase{9, -430}, OffsetCase{10, -430}, OffsetCase{-1, -430}));

class BoardLayout : public BoardTest {
 protected:
  // A question of text lines, left to right, small digits upper left, unless changed.
  QuestionRecord& Question() {
    // The record is built on the first call and returned again afterwards, so successive changes
    // within one test add up.
    if (!g_board->questions[0]) {
      g_board->questions[0] = new QuestionRecord{};
      for (int n = 0; n < 10; ++n) {
        g_board->questions[0]->lineRole[n] = LINE_ROLE_TEXT;
        g_board->questions[0]->lineDirection[n] = 1;
      }
    }
    return *g_board->questions[0];
  }
};

TEST_F(BoardLayout, DefaultCellsLieOnTheBoardBoxItself) {
  ExpectAt(g_boardGrid.cellPos[0], 900, 745, 2390);
  ExpectAt(g_boardGrid.cellPos[9 * 15 + 14], 1488, 340, 2390);
}

TEST_F(BoardLayout, QuestionCellsStandTwoUnitsInFrontWithHitRectanglesAndSmallDigits) {
  Question().smallDigitCorner[1] = 3;
  ASSERT_EQ(g_board->LayoutQuestionCells(0), 1);
  ExpectAt(g_boardGrid.cellPos[0], 900, 745, 2388);
  // Half sizes are 22 by 18 around (900, 745); the small digit's below are 12 by 6 around (884,
  // 760).
  ExpectRect(g_boardGrid.cellHitRect[0], 878, 763, 922, 727);
  ExpectAt(g_boardGrid.smallDigitPos[0], 884, 760, 2388);  // upper left
  ExpectRect(g_boardGrid.smallDigitHitRect[0], 872, 766, 896, 754);
  ExpectAt(g_boardGrid.smallDigitPos[15 + 2], 900 + 84 + 17, 700 - 17, 2388);  // lower right
}

TEST_F(BoardLayout, ARightToLeftAnswerLineRunsFromTheRightAndItsTextLinesStayLeftToRight) {
  QuestionRecord& q = Question();
  q.lineRole[3] = LINE_ROLE_ANSWER;
  q.lineDirection[3] = 0;
  q.lineDirection[1] = 0;  // a text line is laid left to right whatever its direction
  ASSERT_EQ(g_board->LayoutQuestionCells(0), 1);
  // The index still follows the column, but x is mirrored: column 0 takes 1488 and column 14 takes
  // 900.
  EXPECT_FLOAT_EQ(g_boardGrid.cellPos[3 * 15 + 14].x, 900);
  EXPECT_FLOAT_EQ(g_boardGrid.cellPos[3 * 15 + 0].x, 1488);
  EXPECT_FLOAT_EQ(g_boardGrid.cellPos[1 * 15 + 0].x, 900);
  EXPECT_FLOAT_EQ(g_boardGrid.cellPos[1 * 15 + 14].x, 1488);
}

TEST_F(BoardLayout, ABadCornerOnAnyLineOrABadDirectionOnAnAnswerLineRejectsTheQuestion) {
  Question().smallDigitCorner[7] = 4;  // a text line
  EXPECT_EQ(g_board->LayoutQuestionCells(0), 0);
  // The corner is made valid again first, so the next two results depend on direction and role
  // alone.
  Question().smallDigitCorner[7] = 0;
  Question().lineDirection[7] = 2;
  EXPECT_EQ(g_board->LayoutQuestionCells(0), 1);  // text lines ignore their direction
  // Direction 2 is still set from above; changing the role is what makes it count.
  Question().lineRole[7] = LINE_ROLE_EXTRA_ANSWER;
  EXPECT_EQ(g_board->LayoutQuestionCells(0), 0);
  EXPECT_EQ(g_board->LayoutQuestionCells(1), 0);  // no such question
}

TEST_F(BoardLayout, PaletteTilesRunAlongTheBottom) {
  g_board->LayoutPalette();
  ExpectAt(g_boardGrid.palettePos[0], 970, 280, 2382);
  ExpectAt(g_boardGrid.palettePos[16], 970 + 42 * 16, 280, 2382);
  // Tile 3 is centred at x = 970 + 42 * 3 = 1096, and the rectangle reaches 22 sideways and 16 up
  // and down.
  ExpectRect(g_boardGrid.paletteHitRect[3], 1074, 296, 1118, 264);
  D3DVECTOR p{};
  g_boardGrid.GetPalettePos(p, 3);
  ExpectAt(p, 1096, 280, 2382);
}

TEST_F(BoardLayout, StatusCellsAlongTheTopAndMarkCellsBesideTheLastColumn) {
  g_board->LayoutStatusLine();
  ExpectAt(g_statusCellPos[0], 870, 788, 2376);
  ExpectAt(g_statusCellPos[16], 850 + 682, 788, 2376);
  // Cells 17 to 26 hold one mark per board line, at the same heights as the text cells.
  for (int n = 0; n < 10; ++n) ExpectAt(g_statusCellPos[17 + n], 1516, 745 - 45 * n, 2380);
  EXPECT_STREQ(g_board->statusText, "Q  SCORE  TOTAL            ");
}

TEST_F(BoardLayout, AnswerMarkersStandAtTheRightEdgeOfTheirLines) {
  g_board->answerLines[0] = 2;
  g_board->answerLines[1] = 6;
  g_board->LayoutAnswerMarkers();
  ExpectAt(g_answerMarkerPos[0], 1538, 637, 2382);
  ExpectAt(g_answerMarkerPos[1], 1538, 770 - 295 - 18, 2382);
  ExpectAt(g_answerMarkerPos[2], 1538, 637, 2382);  // no line: slot 0's height
}

TEST_F(BoardLayout, LessonCellsAndTheirSmallDigitsFollowEachLinesCorner) {
  // The values 7 and -1 are no valid corners; here they fall back to the lower right, whereas a
  // question with a bad corner is rejected.
  const int corners[10] = {0, 1, 2, 3, 7, -1, 0, 0, 0, 0};
  std::memcpy(g_smallDigitCorner, corners, sizeof corners);
  // A leftover turn is planted so that the zero checked below must come from the layout call.
  g_lessonCellAngles[20] = {1, 2, 3};
  LayoutLessonCells();
  ExpectAt(g_lessonCellPos[0], 900, 745, 2388);
  ExpectAt(g_lessonCellAngles[20], 0, 0, 0);
  const float offsets[6][2] = {{-16, 15}, {17, 15}, {-16, -17}, {17, -17}, {17, -17}, {17, -17}};
  for (int n = 0; n < 6; ++n)
    ExpectAt(g_boardGrid.smallDigitPos[n * 15 + 1], 942 + offsets[n][0], 745 - 45 * n + offsets[n][1], 2388);
}

}  // namespace
