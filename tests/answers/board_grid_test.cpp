// Picking and dropping with the two buttons: the hot spot off the cursor, strict edges, the
// search order, lifted characters, and carry digits.
#include <utility>

#include "platform/kit/kit_model.h"
#include "sumroom/board/question_record.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/room/pending_camera.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/shell/input_devices.h"
#include "sumroom/room/load_stages.h"
#include "sumroom/room/model_resources.h"
#include "tests/answers/answer_support.h"

using namespace answertest;

namespace {

// The press that puts the hot spot (x - 15, y + 32) on board-plane point (hx, hy).
struct Press {
  int x, y;
};
Press at(int hx, int hy) { return {hx + 15, hy - 32}; }

class BoardGrid : public AnswerTest {
 protected:
  void SetUp() override {
    AnswerTest::SetUp();
    g_boardGrid.SetRect({850, 230, 2392}, {1, 540, 700});
    record_ = {};
    for (int& d : record_.lineDirection) d = 1;
    g_board->questions[0] = &record_;
    ASSERT_EQ(g_board->LayoutQuestionCells(0), 1);
    g_board->LayoutPalette();
    g_cursorModels = new CModelFile*[CURSOR_MODEL_COUNT]();
    g_smallDigitGlyphs = new CModelFile*[BOARD_GLYPH_COUNT]();
    for (auto& m : g_symbolModels) m = new CModelFile;
    for (auto& m : g_smallDigitModels) m = new CModelFile;
    SetField(0, 5, "      ", 0);  // answer slot 0: line 2, columns 0..4
    TakeClips();
  }
  void TearDown() override {
    g_board->questions[0] = nullptr;
    delete[] g_cursorModels;
    delete[] g_smallDigitGlyphs;
    g_cursorModels = g_smallDigitGlyphs = nullptr;
    for (auto& m : g_symbolModels) delete m, m = nullptr;
    for (auto& m : g_smallDigitModels) delete m, m = nullptr;
    AnswerTest::TearDown();
  }
  // The centre of test cell (line, column) and of its small-digit cell.
  static Press cell(int line, int column) {
    const D3DVECTOR& p = g_boardGrid.cellPos[line * BOARD_COLUMNS + column];
    return at(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static Press smallCell(int line, int column) {
    const D3DVECTOR& p = g_boardGrid.smallDigitPos[line * BOARD_COLUMNS + column];
    return at(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static Press tile(int t) { return at(static_cast<int>(g_boardGrid.palettePos[t].x), static_cast<int>(g_boardGrid.palettePos[t].y)); }
  static Press offBoard() { return {100, 100}; }
  static std::string Line() { return FieldText(0, BOARD_COLUMNS - 1); }

  QuestionRecord record_;
};

TEST_F(BoardGrid, ThePressTestsTheHotSpotNotTheCursor) {
  CBoardGrid& g = g_boardGrid;
  ASSERT_EQ(g.palettePos[3].x, 1096.0f);
  ASSERT_EQ(g.palettePos[3].y, 280.0f);
  g.PickCharacter(1096, 280);  // the tile's centre: the hot spot is above the tile
  EXPECT_EQ(g.dragState, DRAG_IDLE);
  EXPECT_EQ(g.IsMouseHeld(), 0);
  EXPECT_EQ(Joined(TakeClips()), "");
  g.PickCharacter(1111, 258);  // the hot spot (1096, 290) is on the tile
  EXPECT_EQ(g.dragState, DRAG_CHARACTER);
  EXPECT_EQ(g.carriedItem, 3);
  EXPECT_EQ(g.dragSource, DRAG_FROM_PALETTE);
  EXPECT_EQ(g.IsMouseHeld(), 1);
  EXPECT_EQ(g_cursorModels[1], g_symbolModels[3]);
  EXPECT_EQ(Joined(TakeClips()), "gen0003");
}

TEST_F(BoardGrid, EdgesAreOutside) {
  CBoardGrid& g = g_boardGrid;
  const GridRect r = g.paletteHitRect[0];
  const int y = (r.top + r.bottom) / 2;
  const std::pair<int, int> points[] = {{r.left, y}, {r.left + 1, y}, {r.left + 1, r.top}, {r.left + 1, r.top - 1},
                                        {r.left + 1, r.bottom}, {r.left + 1, r.bottom + 1}};
  const int picked[] = {-1, 0, -1, 0, -1, 0};
  for (int k = 0; k < 6; ++k) {
    g.ClearDrag();
    const Press p = at(points[k].first, points[k].second);
    g.PickCharacter(p.x, p.y);
    EXPECT_EQ(g.carriedItem, picked[k]) << "point " << k;
  }
  // Neighbouring tiles overlap: the lower tile wins where both hold the point.
  g.ClearDrag();
  const Press shared = at(g.paletteHitRect[3].left + 1, y);
  g.PickCharacter(shared.x, shared.y);
  EXPECT_EQ(g.carriedItem, 2);
  // Tiles 12..16 are never picked; 10 and 11 only with the left button.
  g.ClearDrag();
  g.PickCharacter(tile(12).x, tile(12).y);
  EXPECT_EQ(g.dragState, DRAG_IDLE);
  g.PickSmallDigit(tile(10).x, tile(10).y);
  EXPECT_EQ(g.dragState, DRAG_IDLE);
  g.PickCharacter(tile(11).x, tile(11).y);
  EXPECT_EQ(g.carriedItem, ITEM_MINUS);
  EXPECT_EQ(Joined(TakeClips()), "gen0000 gen0000 gen0000 gen0002");
  // The board rectangle is strict too: a release on its bottom edge is off the board.
  g.PickCharacter(tile(4).x, tile(4).y);
  const Press edge = at(g.cellPos[kLine * BOARD_COLUMNS].x, g.GetBottom());
  g.DropCharacter(edge.x, edge.y);
  EXPECT_EQ(Line(), "               ");
}

TEST_F(BoardGrid, CellSearchGoesByColumnThenLine) {
  CBoardGrid& g = g_boardGrid;
  for (auto& r : g.cellHitRect) r = {};
  for (auto& r : g.smallDigitHitRect) r = {};
  const GridRect box = {990, 610, 1010, 590};
  const Press p = at(1000, 600);
  for (int n = 0; n < BOARD_LINES; ++n) g.testText[n][2] = g.testText[n][4] = static_cast<char>('0' + n);
  g.cellHitRect[3 * BOARD_COLUMNS + 4] = box;
  g.cellHitRect[7 * BOARD_COLUMNS + 2] = box;
  g.cellHitRect[5 * BOARD_COLUMNS + 2] = box;
  g.PickSmallDigit(p.x, p.y);  // all lines: column 2 before column 4, line 5 before line 7
  EXPECT_EQ(g.sourceLine, 5);
  EXPECT_EQ(g.sourceColumn, 2);
  EXPECT_EQ(Joined(TakeClips()), "gen0005");
  g.DropSmallDigit(offBoard().x, offBoard().y);
  // The left button admits answer lines only; the first hit on another line is no hit,
  // even though answer line 3 holds the point too.
  g_board->answerLines[1] = 3;
  g.fieldStart[3] = 0;
  g.fieldEnd[3] = 6;
  g.PickCharacter(p.x, p.y);
  EXPECT_EQ(g.dragState, DRAG_IDLE);
  EXPECT_EQ(g.testText[3][4], '3');
  g.cellHitRect[7 * BOARD_COLUMNS + 2] = {};
  g.cellHitRect[5 * BOARD_COLUMNS + 2] = {};
  g.PickCharacter(p.x, p.y);
  EXPECT_EQ(g.sourceLine, 3);
  EXPECT_EQ(g.testText[3][4], ' ');
}

TEST_F(BoardGrid, PaletteDigitsDropIntoTheField) {
  CBoardGrid& g = g_boardGrid;
  g.PickCharacter(tile(3).x, tile(3).y);
  g.DropCharacter(cell(kLine, 2).x, cell(kLine, 2).y);  // a blank cell: to the cursor
  EXPECT_EQ(Line(), "3              ");
  EXPECT_EQ(g.GetCursorColumn(kLine), 1);
  EXPECT_EQ(g.dragState, DRAG_IDLE);
  EXPECT_EQ(g.IsMouseHeld(), 0);
  g.PickCharacter(tile(4).x, tile(4).y);
  g.DropCharacter(offBoard().x, offBoard().y);
  EXPECT_EQ(Line(), "3              ");
  g.PickCharacter(tile(5).x, tile(5).y);
  g.DropCharacter(cell(kLine + 1, 2).x, cell(kLine + 1, 2).y);  // not an answer line
  g.PickCharacter(tile(6).x, tile(6).y);
  g.DropCharacter(cell(kLine, 9).x, cell(kLine, 9).y);  // beside the field: to the cursor
  EXPECT_EQ(Line(), "36             ");
  g_insertMode = 1;
  g.PickCharacter(tile(7).x, tile(7).y);
  g.DropCharacter(cell(kLine, 0).x, cell(kLine, 0).y);
  EXPECT_EQ(Line(), "736            ");
  EXPECT_EQ(Joined(TakeClips()), "gen0003 gen0004 gen0005 gen0006 gen0007");
}

TEST_F(BoardGrid, LiftedCharacters) {
  CBoardGrid& g = g_boardGrid;
  SetField(0, 5, "12-   ", 3, 1);
  g.PickCharacter(cell(kLine, 3).x, cell(kLine, 3).y);  // a blank field cell
  EXPECT_EQ(g.dragState, DRAG_IDLE);
  EXPECT_EQ(Joined(TakeClips()), "gen0227");
  g.PickCharacter(cell(kLine, 2).x, cell(kLine, 2).y);  // the minus stays
  EXPECT_EQ(g.dragState, DRAG_IDLE);
  EXPECT_EQ(g.IsMouseHeld(), 1);
  g.DropCharacter(0, 0);
  EXPECT_EQ(Line(), "12-            ");
  // Lifted and released on the board beside its field: back in its cell.
  g.PickCharacter(cell(kLine, 1).x, cell(kLine, 1).y);
  EXPECT_EQ(g.testText[kLine][1], ' ');
  EXPECT_EQ(g.sourceColumn, 1);
  g.DropCharacter(cell(kLine, 10).x, cell(kLine, 10).y);
  EXPECT_EQ(Line(), "12-            ");
  // On another line: it may go back to its own line only, so it comes back too.
  g.PickCharacter(cell(kLine, 1).x, cell(kLine, 1).y);
  g.DropCharacter(cell(kLine + 2, 1).x, cell(kLine + 2, 1).y);
  EXPECT_EQ(Line(), "12-            ");
  // Released off the board: gone, the hole closed.
  g.PickCharacter(cell(kLine, 0).x, cell(kLine, 0).y);
  g.DropCharacter(offBoard().x, offBoard().y);
  EXPECT_EQ(Line(), "2-             ");
  EXPECT_EQ(g.GetCursorColumn(kLine), 2);
  EXPECT_EQ(Joined(TakeClips()), "gen0002 gen0002 gen0001");
}

TEST_F(BoardGrid, RightToLeftDropsGoThroughTheGrid) {
  CBoardGrid& g = g_boardGrid;
  for (int& d : record_.lineDirection) d = 0;
  g_lineDirection[kLine] = 0;
  ASSERT_EQ(g_board->LayoutQuestionCells(0), 1);
  SetField(0, 5, "12    ", 2);  // the screen shows 21 at the right edge
  g_insertMode = 1;
  g.PickCharacter(tile(3).x, tile(3).y);
  g.DropCharacter(cell(kLine, 0).x, cell(kLine, 0).y);  // on the units digit
  EXPECT_EQ(Line(), "312            ");
  EXPECT_EQ(g.GetCursorColumn(kLine), 3);
  // Column 0 is the rightmost cell on the screen.
  EXPECT_GT(g.cellPos[kLine * BOARD_COLUMNS].x, g.cellPos[kLine * BOARD_COLUMNS + 1].x);
  g.PickCharacter(tile(ITEM_MINUS).x, tile(ITEM_MINUS).y);
  g.DropCharacter(cell(kLine, 0).x, cell(kLine, 0).y);
  EXPECT_EQ(Line(), "312-           ");
  EXPECT_EQ(g.GetMinusFlag(kLine), 1);
}

TEST_F(BoardGrid, CarryDigits) {
  CBoardGrid& g = g_boardGrid;
  const int i = 4 * BOARD_COLUMNS + 6;
  g.PickSmallDigit(tile(5).x, tile(5).y);
  EXPECT_EQ(g.dragState, DRAG_SMALL_DIGIT);
  EXPECT_EQ(g_cursorModels[2], g_smallDigitModels[5]);
  g.DropSmallDigit(cell(4, 6).x, cell(4, 6).y);
  EXPECT_EQ(g_smallDigitGlyphs[i], g_smallDigitModels[5]);
  EXPECT_EQ(g.smallDigitCount[4], 1);
  EXPECT_EQ(g_board->smallDigitLineFlags[4], 1);
  EXPECT_EQ(g.dragState, DRAG_IDLE);
  // A second one replaces it.
  g.PickSmallDigit(tile(7).x, tile(7).y);
  g.DropSmallDigit(cell(4, 6).x, cell(4, 6).y);
  EXPECT_EQ(g_smallDigitGlyphs[i], g_smallDigitModels[7]);
  EXPECT_EQ(g.smallDigitCount[4], 1);
  EXPECT_EQ(Joined(TakeClips()), "gen0005 gen0007");
  // Picked off and released off the board: only the drag ends.
  g.PickSmallDigit(smallCell(4, 6).x, smallCell(4, 6).y);
  EXPECT_EQ(g_cursorModels[2], g_smallDigitModels[10]);
  g.DropSmallDigit(offBoard().x, offBoard().y);
  EXPECT_EQ(g_smallDigitGlyphs[i], g_smallDigitModels[7]);
  EXPECT_EQ(g.smallDigitCount[4], 1);
  EXPECT_EQ(Joined(TakeClips()), "");
  // Picked off and released anywhere on the board: removed.
  g.PickSmallDigit(smallCell(4, 6).x, smallCell(4, 6).y);
  g.DropSmallDigit(cell(8, 1).x, cell(8, 1).y);
  EXPECT_EQ(g_smallDigitGlyphs[i], nullptr);
  EXPECT_EQ(g.smallDigitCount[4], 0);
  EXPECT_EQ(g_board->smallDigitLineFlags[4], 0);
  EXPECT_EQ(Joined(TakeClips()), "gen0227");
  // An empty small-digit cell: the refusal, nothing changes.
  g.PickSmallDigit(smallCell(4, 6).x, smallCell(4, 6).y);
  g.DropSmallDigit(cell(4, 6).x, cell(4, 6).y);
  EXPECT_EQ(g.smallDigitCount[4], 0);
  EXPECT_EQ(Joined(TakeClips()), "gen0227");
  // A digit of the sum copied as a carry digit; the board character stays.
  g.testText[6][3] = '8';
  g.PickSmallDigit(cell(6, 3).x, cell(6, 3).y);
  g.DropSmallDigit(cell(5, 3).x, cell(5, 3).y);
  EXPECT_EQ(g.testText[6][3], '8');
  EXPECT_EQ(g_smallDigitGlyphs[5 * BOARD_COLUMNS + 3], g_smallDigitModels[8]);
  EXPECT_EQ(Joined(TakeClips()), "gen0008");
  // A left release ends a right drag and places nothing.
  g.PickSmallDigit(tile(2).x, tile(2).y);
  g.DropCharacter(cell(4, 6).x, cell(4, 6).y);
  EXPECT_EQ(g.dragState, DRAG_IDLE);
  EXPECT_EQ(g_smallDigitGlyphs[i], nullptr);
}

// The mouse step: motion, the buttons by mode, and the hover help.
class MouseStep : public BoardGrid {
 protected:
  void SetUp() override {
    BoardGrid::SetUp();
    g_interactionMode = MODE_TEST;
    g_mouseMode = MOUSE_MODE_CURSOR;
    g_board->testState = TEST_RUNNING;
    g_board->answerLock = 0;
    g_cursorMinX = 700;
    g_cursorMaxX = 1700;
    g_cursorMinY = 254;
    g_cursorMaxY = 770;
  }
  static DIDEVICEOBJECTDATA ev(DWORD offset, int data) {
    DIDEVICEOBJECTDATA e{};
    e.dwOfs = offset;
    e.dwData = static_cast<DWORD>(data);
    return e;
  }
  static DIDEVICEOBJECTDATA button(int which, bool down) { return ev(which ? DIMOFS_BUTTON1 : DIMOFS_BUTTON0, down ? 0x80 : 0); }
  // Motion events that bring the cursor from where it is to the press p.
  static std::vector<DIDEVICEOBJECTDATA> moveTo(Press p) {
    return {ev(DIMOFS_X, p.x - g_cursorX), ev(DIMOFS_Y, g_cursorY - p.y)};
  }
  static void pass(const std::vector<DIDEVICEOBJECTDATA>& events) {
    ProcessMouseEvents(events.data(), static_cast<DWORD>(events.size()));
  }
};

TEST_F(MouseStep, CursorMotionIsClampedAndYGrowsUpwards) {
  g_cursorX = 1000;
  g_cursorY = 500;
  pass({ev(DIMOFS_X, 5000), ev(DIMOFS_Y, 30)});
  EXPECT_EQ(g_cursorX, 1700);
  EXPECT_EQ(g_cursorY, 470);
  pass({ev(DIMOFS_X, -3), ev(DIMOFS_Y, -1000), ev(DIMOFS_Y, 1)});
  EXPECT_EQ(g_cursorX, 1697);  // back from the limit at once
  EXPECT_EQ(g_cursorY, 769);
  EXPECT_EQ(g_boardGrid.cursorPos.x, 1697.0f);
  EXPECT_EQ(g_boardGrid.cursorPos.y, 769.0f);
  g_mouseMode = MOUSE_MODE_NONE;
  pass({ev(DIMOFS_X, 50)});
  EXPECT_EQ(g_cursorX, 1697);
}

TEST_F(MouseStep, AClickInOnePassIsAWholeDrag) {
  g_cursorX = 1000;
  g_cursorY = 500;
  // Tile 4 to line 2's first cell, press and release in one pass.
  std::vector<DIDEVICEOBJECTDATA> events = moveTo(tile(4));
  events.push_back(button(0, true));
  const Press target = cell(kLine, 0);
  events.push_back(ev(DIMOFS_X, target.x - tile(4).x));
  events.push_back(ev(DIMOFS_Y, tile(4).y - target.y));
  events.push_back(button(0, false));
  // And a right click copying nothing but ending in the same pass.
  events.push_back(button(1, true));
  events.push_back(button(1, false));
  pass(events);
  EXPECT_EQ(g_boardGrid.testText[kLine][0], '4');
  EXPECT_EQ(g_boardGrid.dragState, DRAG_IDLE);
  EXPECT_EQ(g_boardGrid.IsMouseHeld(), 0);
}

TEST_F(MouseStep, BothButtonsActInOnePass) {
  g_cursorX = 1000;
  g_cursorY = 500;
  std::vector<DIDEVICEOBJECTDATA> events = moveTo(tile(6));
  events.push_back(button(1, true));  // a carry 6 ...
  events.push_back(button(0, true));  // ... and a 6 for the answer, together
  const Press target = cell(kLine, 1);
  events.push_back(ev(DIMOFS_X, target.x - tile(6).x));
  events.push_back(ev(DIMOFS_Y, tile(6).y - target.y));
  events.push_back(button(0, false));  // ends both drags: the grid carries one item
  pass(events);
  EXPECT_EQ(g_boardGrid.testText[kLine][0], '6');
  pass({button(1, true)});
  pass({button(1, false)});
  EXPECT_EQ(g_boardGrid.dragState, DRAG_IDLE);
}

TEST_F(MouseStep, TheLeftButtonGoesToThePanelUnlessTheTestTakesIt) {
  g_cursorX = tile(2).x;
  g_cursorY = tile(2).y;
  g_board->answerLock = 1;
  pass({button(0, true)});
  EXPECT_EQ(g_boardGrid.dragState, DRAG_IDLE);
  g_board->answerLock = 0;
  pass({button(0, true)});
  EXPECT_EQ(g_boardGrid.carriedItem, 2);
  // The lock coming on leaves the item carried until a release under a running test.
  g_board->answerLock = 1;
  pass({button(0, false)});
  EXPECT_EQ(g_boardGrid.carriedItem, 2);
  EXPECT_EQ(g_boardGrid.IsMouseHeld(), 1);
  // The right button acts whatever the test state; its drop ends the left drag too.
  g_board->testState = TEST_IDLE;
  pass({button(1, false)});
  EXPECT_EQ(g_boardGrid.dragState, DRAG_IDLE);
  EXPECT_EQ(g_boardGrid.IsMouseHeld(), 0);
  // In the off mode the right button switches look and cursor mode.
  g_interactionMode = MODE_OFF;
  pass({button(1, true), button(1, false)});
  EXPECT_EQ(g_mouseMode, MOUSE_MODE_LOOK);
  pass({button(1, true)});
  EXPECT_EQ(g_mouseMode, MOUSE_MODE_CURSOR);
  g_interactionMode = MODE_HELP;
  pass({button(1, true)});
  EXPECT_EQ(g_mouseMode, MOUSE_MODE_CURSOR);
}

TEST_F(MouseStep, HoverHelpOnPassesWithoutButtonsOutsideLookMode) {
  g_cursorX = 1200;
  g_cursorY = 500;  // over the board: no button, so the help panel goes
  g_panelVisible = 1;
  pass({button(1, true), button(1, false)});
  EXPECT_EQ(g_panelVisible, 1);
  g_mouseMode = MOUSE_MODE_LOOK;
  pass({ev(DIMOFS_X, 3)});
  EXPECT_EQ(g_panelVisible, 1);
  g_mouseMode = MOUSE_MODE_CURSOR;
  pass({});
  EXPECT_EQ(g_panelVisible, 0);
}

}  // namespace
