// The text panel: its three placements, the credit pages, the hover help over the control
// buttons with its hit test, and its own mapper.
#include <gtest/gtest.h>

#include <cmath>

#include "sumroom/room/panel_button.h"
#include "tests/board/board_test_support.h"

using boardtest::BoardTest;
using boardtest::Pad;
using boardtest::PanelLine;

namespace {

// The buttons' hit rectangles as the control panel lays them out beside the room's board:
// left column at x 750, right column at 1588, rows 60 apart from y 230.
void LayOutButtonRects() {
  // Button numbers down the right column. The last two are swapped: row 7 at y 650 holds button
  // 17, and row 8 at y 710 holds button 16.
  const int rightRows[9] = {9, 10, 11, 12, 13, 14, 15, 17, 16};
  auto place = [](int b, int c, int r) {
    // The usual rectangle is 60 wide and begins 20 into the column. The exceptions below give
    // button 0 the range 750 to 830, button 6 the range 770 to 825, and buttons 7 and 8 the range
    // 765 to 825.
    int xMin = c + 20, xMax = c + 80;
    if (b == 0 || b == 9) xMin = c;
    if (b == 6) xMax = c + 75;
    if (b == 7 || b == 8) xMin = c + 15, xMax = c + 75;
    // The board's y grows upwards, so r + 36 is the upper edge and r - 16 the lower. Row 0 spans
    // 214 to 266 and row 1 spans 274 to 326, leaving gaps of 8 between the rows that the hover
    // tests aim into.
    g_panelHitRects[b] = {xMin, r + 36, xMax, r - 16};
  };
  for (int row = 0; row < 9; ++row) {
    place(row, 750, 230 + 60 * row);
    place(rightRows[row], 1588, 230 + 60 * row);
  }
}

// Every test starts with the button rectangles laid out and the panel in its on-board placement,
// which blanks and hides it. A test of another placement calls PlaceTextPanel again.
class TextPanel : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    LayOutButtonRects();
    PlaceTextPanel(PANEL_ON_BOARD);
  }
  // The four hover lines, padded to the panel's width.
  static std::vector<std::string> Lines(std::vector<std::string> lines) {
    // Missing lines become empty strings and are then padded to blank ones, so {"TEST 1"} stands
    // for one line of text and three blank lines.
    lines.resize(4);
    for (auto& l : lines) l = Pad(l, PANEL_COLUMNS);
    return lines;
  }
  static std::vector<std::string> Shown() { return {PanelLine(0), PanelLine(1), PanelLine(2), PanelLine(3)}; }
};

void ExpectAt(const D3DVECTOR& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

TEST_F(TextPanel, OnTheBoardItLiesOnItsBackingBlankAndHidden) {
  // SetUp has already placed the panel here, so it is dirtied first. Otherwise the checks below
  // would pass even if the second placement reset nothing.
  g_panelVisible = 1;
  g_panelLineFlags[2] = 1;
  std::memcpy(g_panelText[2], "OLD", 3);
  PlaceTextPanel(PANEL_ON_BOARD);
  ExpectAt(g_panelCellPos[0], 860, 561, 2302);
  // Cells are indexed row * 21 + column, so this is the last cell of the last row. Its y is 291,
  // which is 270 below row 0, or 45 a row on average.
  ExpectAt(g_panelCellPos[6 * 21 + 20], 860 + 840, 586 - 295, 2302);
  EXPECT_EQ(g_panelPlacement, PANEL_ON_BOARD);
  EXPECT_EQ(g_panelVisible, 0);
  EXPECT_FLOAT_EQ(g_panelRotation, 0);
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(PanelLine(n), std::string(21, ' ')) << n;
    EXPECT_EQ(g_panelLineFlags[n], 0) << n;
  }
}

TEST_F(TextPanel, InTheIntroItStandsOnTheDoorTurnedAndShowsTheEmptyPage) {
  PlaceTextPanel(PANEL_INTRO);
  ExpectAt(g_panelCellPos[0], -78, 475, 446);
  // Row 2, column 3 comes to (-158, 385, 338). It differs from cell 0 on all three axes, whereas
  // the two cells checked on the board share z 2302.
  ExpectAt(g_panelCellPos[2 * 21 + 3], -78 - 80, 500 - 115, 446 - 108);
  EXPECT_FLOAT_EQ(g_panelRotation, -(3.14159265f * 1.5f));
  EXPECT_EQ(g_panelPlacement, PANEL_INTRO);
  EXPECT_EQ(g_panelVisible, 1);
  EXPECT_EQ(g_panelCreditPage, 0);
}

TEST_F(TextPanel, BesideTheBoardItFollowsTheScreensRowsAndColumns) {
  PlaceTextPanel(PANEL_SIDE);
  // The steps between rows are uneven (48, 81, 52, 49, 50, 49), so the heights are listed one by
  // one and not worked out from a pitch.
  const float rows[7] = {682, 634, 553, 501, 452, 402, 353};
  for (int n = 0; n < 7; ++n) EXPECT_FLOAT_EQ(g_panelRowY[n], rows[n]) << n;
  ExpectAt(g_panelCellPos[0], 848, 682, 2300);
  ExpectAt(g_panelCellPos[3 * 21 + 18], 700 + 880, 501, 2300);
  EXPECT_FLOAT_EQ(g_panelCellPos[3 * 21 + 19].x, 700 + 9999);  // parked off the screen
  EXPECT_EQ(g_panelVisible, 1);
  EXPECT_EQ(g_panelPlacement, PANEL_SIDE);
}

TEST_F(TextPanel, AnotherPlacementHidesThePanelAndRecordsTheBoard) {
  PlaceTextPanel(PANEL_SIDE);
  // Copied by value: a reference would compare the cell with itself after the second placement.
  const D3DVECTOR before = g_panelCellPos[5];
  // Placement 2 moves no cell but is recorded as PANEL_ON_BOARD, so the recorded placement alone
  // does not tell where the cells lie. Here cell 5 keeps the position PANEL_SIDE gave it.
  PlaceTextPanel(2);
  EXPECT_EQ(g_panelPlacement, PANEL_ON_BOARD);
  EXPECT_EQ(g_panelVisible, 0);
  ExpectAt(g_panelCellPos[5], before.x, before.y, before.z);
}

struct CreditCase {
  int                      page;
  std::vector<std::string> lines;
  // How many lines are flagged, counted from the top. It is kept apart from the text because a
  // blank page can be flagged.
  int                      flagged;
};

class CreditPages : public TextPanel, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(CreditPages, WriteTheirLinesAndFlagThoseWithText) {
  const CreditCase& c = GetParam();
  ShowCreditPage(c.page);
  EXPECT_EQ(Shown(), Lines(c.lines));
  for (int n = 0; n < 7; ++n) EXPECT_EQ(g_panelLineFlags[n], n < c.flagged ? 1 : 0) << n;
  EXPECT_EQ(g_panelCreditPage, c.page);
  if (c.page == 2) {
    EXPECT_EQ(g_panelGlyphs[2], g_letterModels['S' - 'A']);
    EXPECT_EQ(g_panelGlyphs[2 * 21 + 1], g_letterModels['O' - 'A']);
  }
}

const std::string kBlank16(16, ' ');
// Pages 0 and 3 show the same blank text but differ in flags: none for page 0, three for page 3.
INSTANTIATE_TEST_SUITE_P(
    Pages, CreditPages,
    ::testing::Values(CreditCase{0, {kBlank16, kBlank16, kBlank16, kBlank16}, 0},
                      CreditCase{1, {"   KESTRAVON    ", "    PRESENTS    ", kBlank16, kBlank16}, 2},
                      CreditCase{2, {"  SUMSPROUT     ", "   ADDITION     ", " ON ZEPHYRSTEAD ", kBlank16}, 3},
                      CreditCase{3, {kBlank16, kBlank16, kBlank16, kBlank16}, 3},
                      CreditCase{4, {" MANY THANKS TO ", "  NASA FOR THE  ", "  EARTH IMAGE   ", kBlank16}, 3},
                      CreditCase{5, {"   PLEASE       ", "    ENTER       ", kBlank16, kBlank16}, 2}),
    [](const auto& info) { return "Page" + std::to_string(info.param.page); });

TEST_F(TextPanel, TheEmptyPageLeavesTheGlyphsOfThePageBefore) {
  ShowCreditPage(1);
  ShowCreditPage(0);
  // The K of "   KESTRAVON" in column 3 outlives the blanked text, because page 0 does not map its
  // lines again.
  EXPECT_EQ(g_panelGlyphs[3], g_letterModels['K' - 'A']);
  ShowCreditPage(3);  // blank but flagged: its lines are mapped empty
  EXPECT_EQ(g_panelGlyphs[3], nullptr);
  // There is no page 6, so the call leaves page 3 as the recorded one.
  ShowCreditPage(6);
  EXPECT_EQ(g_panelCreditPage, 3);
}

struct HoverCase {
  const char*              name;
  // Part of the case because the help depends on it: button 0 gives "TOPIC 1" and "COUNTING" in
  // MODE_OFF but "TEST 1" in MODE_TEST.
  int                      mode;
  int                      button;
  std::vector<std::string> lines;
};

class HoverHelp : public TextPanel, public ::testing::WithParamInterface<HoverCase> {};

// The middle of a button's hit rectangle shows its help; the gaps above and below hide it.
TEST_P(HoverHelp, ShowsTheButtonsLinesAtItsRectangleAndHidesInTheGaps) {
  const HoverCase& c = GetParam();
  g_interactionMode = c.mode;
  const PanelHitRect& r = g_panelHitRects[c.button];
  const int x = (r.xMin + r.xMax) / 2;
  ShowHoverHelp(x, (r.yMin + r.yMax) / 2);
  ASSERT_EQ(g_panelVisible, 1);
  EXPECT_EQ(Shown(), Lines(c.lines));
  // The four help lines are flagged even where they are blank, and the three below them are not.
  for (int n = 0; n < 7; ++n) EXPECT_EQ(g_panelLineFlags[n], n < 4 ? 1 : 0) << n;
  // Two units past either edge stays within the gap of 8, so the point cannot land on the
  // neighbouring button. For button 0 these are y 268 and 212.
  for (int y : {r.yMax + 2, r.yMin - 2}) {
    // Shown again on each pass, so that the hiding is the work of the gap point and not left over
    // from the pass before.
    ShowHoverHelp(x, (r.yMin + r.yMax) / 2);
    ShowHoverHelp(x, y);
    EXPECT_EQ(g_panelVisible, 0) << "y " << y;
  }
}

// The name becomes part of the gtest test name, so it must be unique and free of spaces. The
// double space in "OVERWRITE  TO" belongs to the text shown.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HoverHelp,
    ::testing::Values(HoverCase{"Topic1", MODE_OFF, 0, {"TOPIC 1", "COUNTING"}},
                      HoverCase{"Topic2", MODE_OFF, 1, {"TOPIC 2", "NUMBER SYSTEM"}},
                      HoverCase{"Topic3", MODE_OFF, 2, {"TOPIC 3", "ADDITION"}},
                      HoverCase{"Topic4", MODE_OFF, 3, {"TOPIC 4", "SUBTRACTION"}},
                      HoverCase{"Topic5", MODE_KEY_GUIDE, 4, {"TOPIC 5", "MULTIPLICATION"}},
                      HoverCase{"Topic6", MODE_OFF, 5, {"TOPIC 6", "DIVISION"}},
                      HoverCase{"Topic7", MODE_OFF, 6, {"TOPIC 7", "2D AND 3D", "SHAPES"}},
                      HoverCase{"Topic8", MODE_OFF, 7, {"TOPIC 8", "FRACTIONS"}},
                      HoverCase{"Topic9", MODE_OFF, 8, {"TOPIC 9", "TIME"}},
                      HoverCase{"Test1", MODE_TEST, 0, {"TEST 1"}},
                      HoverCase{"Test5", MODE_TEST, 4, {"TEST 5"}},
                      HoverCase{"Test9", MODE_TEST, 8, {"TEST 9"}},
                      HoverCase{"AnchorView", MODE_OFF, 9,
                                {"ANCHOR VIEW TO", "AN IDEAL POSITION", "IN FRONT OF THE", "BOARD"}},
                      HoverCase{"ModesOff", MODE_OFF, 10, {"ALL MODES", "ARE OFF"}},
                      HoverCase{"Help", MODE_OFF, 11, {"HELP MODE", "SELECT 1 TO 9", "ON THE NUMERIC", "KEYPAD"}},
                      HoverCase{"Learn", MODE_TEST, 12, {"LEARN MODE", "SELECT 1 TO 9", "ON THE NUMERIC", "KEYPAD"}},
                      HoverCase{"Test", MODE_TEST, 13,
                                {"TEST MODE SELECT", "1 TO 9 ON NUMERIC", "KEYPAD THEN PRESS", "SPACE BAR"}},
                      HoverCase{"Return", MODE_OFF, 14, {"MOUSE VERSION", "OF RETURN KEY"}},
                      HoverCase{"Space", MODE_OFF, 15, {"MOUSE VERSION", "OF SPACE BAR"}},
                      HoverCase{"Insert", MODE_OFF, 16, {"INSERT MODE", "TOGGLES FROM", "OVERWRITE  TO", "INSERT"}},
                      HoverCase{"ManualAnswer", MODE_OFF, 17,
                                {"MANUAL ANSWER", "OPTION FORCES YOU", "TO PRESS THE", "RETURN KEY"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextPanel, HoverPointsBesideTheBoard) {
  ShowHoverHelp(1620, 700);
  EXPECT_EQ(g_panelVisible, 1);
  EXPECT_EQ(Shown(), Lines({"INSERT MODE", "TOGGLES FROM", "OVERWRITE  TO", "INSERT"}));
  // Between button 17, which ends at 686, and button 16, which starts at 694.
  ShowHoverHelp(1620, 690);
  EXPECT_EQ(g_panelVisible, 0);
  ShowHoverHelp(800, 260);
  EXPECT_EQ(g_panelVisible, 1);
  EXPECT_EQ(Shown(), Lines({"TOPIC 1", "COUNTING", "", ""}));
  ShowHoverHelp(800, 270);
  EXPECT_EQ(g_panelVisible, 0);
}

// Columns 8 to 16 of the longer line hold " POSITION". Without padding, the shorter line would
// read "COUNTING POSITION".
TEST_F(TextPanel, AShorterLineAfterALongerOneLeavesNothingBehind) {
  const PanelHitRect& anchor = g_panelHitRects[PANEL_BUTTON_ANCHOR_VIEW];
  ShowHoverHelp(1620, (anchor.yMin + anchor.yMax) / 2);
  ASSERT_EQ(PanelLine(1), Pad("AN IDEAL POSITION", 21));
  ShowHoverHelp(800, 260);
  EXPECT_EQ(PanelLine(1), Pad("COUNTING", 21));
  // The C string comparison also checks that the terminator follows the 21st column.
  EXPECT_STREQ(g_panelText[1], "COUNTING             ");
}

TEST_F(TextPanel, InsideTheBoardOrInLearnAndHelpTheHelpHides) {
  // A rectangle reaching into the board still hides over the board.
  g_panelHitRects[0].xMax = 900;
  ShowHoverHelp(800, 260);
  ASSERT_EQ(g_panelVisible, 1);
  // x 860 lies inside the widened rectangle, so the hit test alone would show TOPIC 1 here. The
  // board's own area has to win.
  ShowHoverHelp(860, 260);
  EXPECT_EQ(g_panelVisible, 0);
  for (int mode : {MODE_LEARN, MODE_HELP}) {
    g_interactionMode = mode;
    // This point showed help in the starting mode, so what hides it here is the mode.
    ShowHoverHelp(800, 260);
    EXPECT_EQ(g_panelVisible, 0) << mode;
  }
}

TEST_F(TextPanel, TheTestButtonsHideWhileATestIsLoaded) {
  const PanelHitRect& test = g_panelHitRects[PANEL_BUTTON_TEST];
  g_board->testState = TEST_RUNNING;
  // Test, return and space: a running test silences these three, while button 16 below still
  // answers.
  for (int b : {13, 14, 15}) {
    ShowHoverHelp(1620, (g_panelHitRects[b].yMin + g_panelHitRects[b].yMax) / 2);
    EXPECT_EQ(g_panelVisible, 0) << b;
  }
  ShowHoverHelp(1620, (g_panelHitRects[16].yMin + g_panelHitRects[16].yMax) / 2);
  EXPECT_EQ(g_panelVisible, 1);
  // Back to idle, the same button answers again, so the hiding lasts no longer than the state.
  g_board->testState = TEST_IDLE;
  ShowHoverHelp(1620, (test.yMin + test.yMax) / 2);
  EXPECT_EQ(PanelLine(0), Pad("TEST MODE SELECT", 21));
}

TEST_F(TextPanel, NoHoverHelpInTheIntroOrBesideTheScreen) {
  for (int placement : {PANEL_INTRO, PANEL_SIDE}) {
    PlaceTextPanel(placement);
    // This point is above the highest rectangle, which ends at 746, and would hide an on-board
    // panel. Staying visible shows that hover help leaves the other two placements alone.
    ShowHoverHelp(1620, 900);
    EXPECT_EQ(g_panelVisible, 1) << placement;
  }
}

TEST_F(TextPanel, TheHitTestIsStrictAndTriesOnlyTheColumnsOfButtonsZeroAndSixteen) {
  EXPECT_EQ(HitTestControlButtons(750, 240), -1);  // on button 0's left edge
  EXPECT_EQ(HitTestControlButtons(751, 240), 0);
  // Button 1's rectangle starts 20 further right, but only button 0's x range is tried.
  EXPECT_EQ(HitTestControlButtons(751, 300), 1);
  EXPECT_EQ(HitTestControlButtons(751, 326), -1);  // on button 1's top edge
  // The right column is tried with button 16's range, 1608 to 1668. Button 9 starts at 1588, so
  // its first 20 units do not respond.
  EXPECT_EQ(HitTestControlButtons(1600, 240), -1);  // inside button 9, left of button 16
  EXPECT_EQ(HitTestControlButtons(1610, 240), 9);
  EXPECT_EQ(HitTestControlButtons(1200, 500), -1);
}

TEST_F(TextPanel, ClearingBlanksAllSevenLinesToTheirFullWidthAndUnflagsThem) {
  ShowCreditPage(2);
  // Page 2 has text on the first three lines, so the last line is dirtied by hand to prove that
  // clearing reaches it. Writing 21 characters leaves the terminator alone.
  std::memset(g_panelText[6], 'Q', 21);
  ClearTextPanel();
  for (int n = 0; n < 7; ++n) {
    EXPECT_STREQ(g_panelText[n], "                     ") << n;
    EXPECT_EQ(g_panelLineFlags[n], 0) << n;
  }
  // Clearing also empties the glyphs: cell 2 held the S of the page before.
  EXPECT_EQ(g_panelGlyphs[2], nullptr);
  EXPECT_EQ(g_panelGlyphs[6 * 21], nullptr);
}

TEST_F(TextPanel, TheMapperKnowsCapitalsDigitsAndSignsOnly) {
  std::memcpy(g_panelText[0], "Ab9-.*+/=?,><:[]~`{x", 20);
  g_panelLineFlags[0] = 1;
  MapPanelTextToGlyphs();
  // Digits sit at their own value in g_symbolModels and the signs follow from 10 on. The small b
  // has no model and gives null.
  CModelFile* const want[] = {g_letterModels[0], nullptr, g_symbolModels[9], g_symbolModels[11], g_symbolModels[10],
                              g_symbolModels[13], g_symbolModels[12], g_symbolModels[14], g_symbolModels[15],
                              g_questionMarkModel, g_commaModel, g_greaterModel, g_lessModel};
  for (int c = 0; c < 13; ++c) EXPECT_EQ(g_panelGlyphs[c], want[c]) << c;
  // Characters without a model are zeroed in the text itself. The octal escape ends after three
  // digits, so "\0009" is a null and then a 9, and the explicit length 20 keeps the nulls from
  // cutting the string short.
  EXPECT_EQ(std::string(g_panelText[0], 20), std::string("A\0009-.*+/=?,><\0\0\0\0\0\0\0", 20));
  for (int c = 13; c < 20; ++c) EXPECT_EQ(g_panelGlyphs[c], nullptr) << c;
}

}  // namespace
