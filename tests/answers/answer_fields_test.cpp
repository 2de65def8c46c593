// Typed entry, Backspace and the left-to-right drops: one table of (cells S..E, cursor,
// flags, operation) -> (cells, cursor, flags, clip). Cells are in column order; the last
// character is the spill cell E. On a right-to-left line the screen shows them reversed.
#include <functional>

#include "tests/answers/answer_support.h"

using namespace answertest;

namespace {

// Drives the board grid's editing methods on one answer line and compares the cells, cursor, sign
// and point flags and recorded clips with expected values. A table row holds a starting state, one
// operation and the expected end state; Run writes the start into the global grid, turns the
// operation into a single grid call and checks what is left. The rows share one fixture object and
// one global grid, so Run clears both grid and clips before each row. The tests after the table
// call the grid directly, for sequences of edits and for arguments the grid must refuse.
enum Op {
  TYPE, BACKSPACE, PLACE_INS, PLACE_OVR, MOVE_INS, MOVE_OVR, BESIDE_INS, BESIDE_OVR, PUT_BACK, REMOVE,
  // Right-to-left drops; the moves pick the digit or point operation by the item and the
  // signed one by the minus flag, the drop beside the field by the minus flag.
  RTL_PLACE_INS, RTL_PLACE_OVR, RTL_MOVE_INS, RTL_MOVE_OVR, RTL_RETURN_MINUS, RTL_BESIDE_INS, RTL_BESIDE_OVR
};

// Rows fill this by position, so the member order is the column order of the table. Most
// neighbours are plain ints, and a member added or swapped in the middle would shift the values of
// the rows without a compile error.
struct Case {
  const char* what;
  int         dir;  // 1 left to right, 0 right to left
  int         S, E;
  // One character for each column from S to E, the spill cell included, so a field from 0 to 4
  // takes five characters.
  const char* before;
  // K is a board column, not an offset into the field: the field from 10 to 14 holding "98" starts
  // with K at 12.
  int         K, minus, point;
  Op          op;
  // A digit stands for itself; the point and the minus have their own codes. Backspace rows ignore
  // it and hold 0.
  int         item;  // typed or dropped item
  // Read by the place and move operations alone; rows for the other operations hold 0 here.
  int         T;     // drop column
  int         C;     // the column a lifted item came from, -1 palette
  const char* after;
  int         K2, minus2, point2;
  // Comes last with a default, so that a row which expects no clip can leave it out.
  const char* clip = "";
};

// The two special items are tested first, because adding their codes to '0' would not give their
// characters. Item 3 gives '3'.
char charOf(int item) { return item == ITEM_POINT ? '.' : item == ITEM_MINUS ? '-' : static_cast<char>('0' + item); }

class AnswerFields : public AnswerTest {
 protected:
  // The order matters: clear, lay out the field, set the drag state, make one call, then compare.
  // The expected cursor and flags are those after the call, and the clips compared are those the
  // call itself caused.
  void Run(const Case& c) {
    // The rows share the same EXPECT lines, so a failure could not be matched to its row without
    // this name in the message.
    SCOPED_TRACE(c.what);
    // Rows use fields at different columns, and the check outside the field would trip over
    // characters left by an earlier row.
    ClearGrid();
    // The result is dropped on purpose: taking the clips here empties the record, so the
    // comparison at the end sees this row's clips alone.
    TakeClips();
    SetField(c.S, c.E, c.before, c.K, c.minus, c.point);
    // TypeCharacter is given no direction, so this global is what separates the left-to-right
    // typing rows from the right-to-left ones. It is written for each row because the previous
    // row's value would otherwise remain.
    g_lineDirection[kLine] = c.dir;
    CBoardGrid& g = g_boardGrid;
    // A palette or typed row carries nothing here and hands its item over as an argument.
    // PutBackCarried and RemoveLiftedItem take no item, so for them the row's item arrives through
    // this member.
    g.carriedItem = c.C == -1 && c.op != PUT_BACK && c.op != REMOVE ? -1 : c.item;
    // RemoveLiftedItem and the drops beside the field are not told the source column in their
    // arguments; this is where the row supplies it.
    g.sourceColumn = c.C;
    g.sourceLine = c.C == -1 ? -1 : kLine;
    // The drops beside the field use one call for both sources. With the palette as source, 5
    // beside "12" lands at the cursor and gives "125"; a 2 lifted from column 1 of "1 3" goes back
    // and gives "123".
    g.dragSource = c.C == -1 ? DRAG_FROM_PALETTE : DRAG_FROM_BOARD;
    // Needed for the drops beside the field, whose methods serve both modes: a palette minus
    // beside "12" gives "-12" with insert on and "-2" with it off. The place and move operations
    // choose the mode by the method called.
    g_insertMode = c.op == BESIDE_INS || c.op == RTL_BESIDE_INS ? 1 : 0;
    // There is no default case, so an operation added to the enum needs its own case here; without
    // one the row would make no call and compare the untouched field.
    switch (c.op) {
      // The last argument is an answer slot, not a line. Slot 0 has to lead to kLine for the
      // checks below to see the edit.
      case TYPE: g.TypeCharacter(c.item, charOf(c.item), 0); break;
      case BACKSPACE:
        // The caller picks the direction here. Left to right the first character goes, so "123"
        // becomes "23"; right to left the last one goes, so "12" becomes "1".
        if (c.dir == 0) g.BackspaceRightToLeft(kLine);
        else g.BackspaceLeftToRight(kLine);
        break;
      case PLACE_INS: g.PlaceItemInsertLTR(c.T, c.item, kLine); break;
      case PLACE_OVR: g.PlaceItemOverwriteLTR(c.T, c.item, kLine); break;
      // Insert keeps the length of the run: in " 23" with the 1 lifted from column 0, a drop on
      // column 2 gives "231" and the cursor stays at 3.
      case MOVE_INS: g.MoveItemInsertLTR(c.T, c.item, c.C, kLine); break;
      // Overwrite loses the character it lands on and closes the hole, so the run gets shorter:
      // the same 1 dropped on column 2 of " 23" gives "21" and the cursor goes from 3 to 2.
      case MOVE_OVR: g.MoveItemOverwriteLTR(c.T, c.item, c.C, kLine); break;
      case BESIDE_INS:
      case BESIDE_OVR: g.DropBesideFieldLTR(c.item, kLine); break;
      // The column must lie inside the field, and the spill cell does not count: with C at 4 in a
      // field from 0 to 4 the call leaves " 23" and its hole as they were.
      case PUT_BACK: g.PutBackCarried(c.C, kLine); break;
      case REMOVE: g.RemoveLiftedItem(kLine); break;
      case RTL_PLACE_INS:
      case RTL_PLACE_OVR: {
        const bool ins = c.op == RTL_PLACE_INS;
        // The minus is tested before the mode because one method serves both insert and overwrite.
        // It lands behind the digits wherever it is dropped: on column 0 of "12" it gives "12-".
        if (c.item == ITEM_MINUS) g.PlaceMinusRTL(c.T, kLine);
        else if (c.item == ITEM_POINT && ins) g.PlacePointInsertRTL(c.T, kLine, -1);
        else if (c.item == ITEM_POINT) g.PlacePointOverwriteRTL(c.T, kLine, -1);
        else if (ins) g.PlaceDigitInsertRTL(c.T, c.item, kLine);
        else g.PlaceDigitOverwriteRTL(c.T, c.item, kLine);
        break;
      }
      case RTL_MOVE_INS:
      case RTL_MOVE_OVR: {
        // The signed methods are chosen by the flag the field starts with, not by the item being
        // moved.
        const bool ins = c.op == RTL_MOVE_INS, sgn = c.minus == 1, pt = c.item == ITEM_POINT;
        if (pt && ins) sgn ? g.MovePointInsertSignedRTL(c.T, c.C, kLine) : g.MovePointInsertRTL(c.T, c.C, kLine);
        else if (pt) sgn ? g.MovePointOverwriteSignedRTL(c.T, c.C, kLine) : g.MovePointOverwriteRTL(c.T, c.C, kLine);
        else if (ins) sgn ? g.MoveDigitInsertSignedRTL(c.T, c.item, c.C, kLine) : g.MoveDigitInsertRTL(c.T, c.item, c.C, kLine);
        else sgn ? g.MoveDigitOverwriteSignedRTL(c.T, c.item, c.C, kLine) : g.MoveDigitOverwriteRTL(c.T, c.item, c.C, kLine);
        break;
      }
      // The row starts with the minus flag still at 1 although the minus cell is blank, since a
      // lifted sign has not left the field yet.
      case RTL_RETURN_MINUS: g.ReturnMinusRTL(c.C, kLine); break;
      case RTL_BESIDE_INS:
      case RTL_BESIDE_OVR:
        // The flag picks the method here, while insert or overwrite has already been passed on
        // through g_insertMode.
        if (c.minus == 1) g.DropBesideFieldSignedRTL(c.item, kLine);
        else g.DropBesideFieldRTL(c.item, kLine);
        break;
    }
    // EXPECT rather than ASSERT lets one row report each of its mismatches and the rows after it
    // still run.
    EXPECT_EQ(FieldText(c.S, c.E), c.after);
    EXPECT_EQ(g.cursorColumn[kLine], c.K2);
    EXPECT_EQ(g.minusFlag[kLine], c.minus2);
    EXPECT_EQ(g.pointFlag[kLine], c.point2);
    EXPECT_EQ(Joined(TakeClips()), c.clip);
    // Nothing outside the field and its spill cell is touched.
    for (int col = 0; col < BOARD_COLUMNS; ++col)
      if (col < c.S || col > c.E) {
        EXPECT_EQ(g.testText[kLine][col], ' ') << "column " << col;
      }
    // The element behind the last column holds a zero that must survive; a run pushed too far in a
    // field at the line's end could overwrite it.
    EXPECT_EQ(g.testText[kLine][BOARD_COLUMNS], 0);
  }
};

// A cursor on column E - 1 has two meanings: "123  " has its last cell open and "1234 " is full,
// both with K at 3. A digit typed into the first fills the cell, into the second it replaces the
// 4. Inserting 9 at column 1 of the full field moves 2 and 3 up and drops the 4, giving "1923". In
// the lifted rows K still counts the blank hole, so "1 3" starts with K at 3.
const Case kCases[] = {
    // Typing, left to right.
    {"typed digit ends the run", 1, 0, 4, "12   ", 2, 0, 0, TYPE, 3, 0, -1, "123  ", 3, 0, 0},
    {"typed digit into an empty field", 1, 0, 4, "     ", 0, 0, 0, TYPE, 1, 0, -1, "1    ", 1, 0, 0},
    {"typed digit on a full field replaces the last", 1, 0, 4, "1234 ", 3, 0, 0, TYPE, 5, 0, -1, "1235 ", 3, 0, 0},
    {"typed point sets the flag", 1, 0, 4, "1    ", 1, 0, 0, TYPE, ITEM_POINT, 0, -1, "1.   ", 2, 0, 1},
    {"typed minus goes in front", 1, 0, 4, "12   ", 2, 0, 0, TYPE, ITEM_MINUS, 0, -1, "-12  ", 3, 1, 0},
    {"typed minus on a full field pushes out a point", 1, 0, 4, "123. ", 3, 0, 1, TYPE, ITEM_MINUS, 0, -1, "-123 ", 3, 1, 0},
    {"second minus changes nothing", 1, 0, 4, "-12  ", 3, 1, 0, TYPE, ITEM_MINUS, 0, -1, "-12  ", 3, 1, 0},
    {"typed into a field at the line's end", 1, 10, 14, "98   ", 12, 0, 0, TYPE, 7, 0, -1, "987  ", 13, 0, 0},
    // Backspace and Delete, left to right: the first character goes.
    {"backspace takes the first character", 1, 0, 4, "123  ", 3, 0, 0, BACKSPACE, 0, 0, -1, "23   ", 2, 0, 0},
    {"backspace on a full field keeps the cursor", 1, 0, 4, "1234 ", 3, 0, 0, BACKSPACE, 0, 0, -1, "234  ", 3, 0, 0},
    {"backspace takes the minus and its flag", 1, 0, 4, "-12  ", 3, 1, 0, BACKSPACE, 0, 0, -1, "12   ", 2, 0, 0},
    {"backspace at the start blanks two cells", 1, 0, 1, "5 ", 0, 0, 0, BACKSPACE, 0, 0, -1, "  ", 0, 0, 0},
    // Typing and Backspace, right to left.
    {"rtl first digit in column S", 0, 0, 4, "     ", 0, 0, 0, TYPE, 1, 0, -1, "1    ", 1, 0, 0},
    {"rtl second digit in column S+1", 0, 0, 4, "1    ", 1, 0, 0, TYPE, 2, 0, -1, "12   ", 2, 0, 0},
    {"rtl full field replaces the last", 0, 0, 4, "1234 ", 3, 0, 0, TYPE, 9, 0, -1, "1239 ", 3, 0, 0},
    {"rtl full field replacing a point clears it", 0, 0, 4, "123. ", 3, 0, 1, TYPE, 9, 0, -1, "1239 ", 3, 0, 0},
    {"rtl minus stays the last character", 0, 0, 4, "5-   ", 2, 1, 0, TYPE, 4, 0, -1, "54-  ", 3, 1, 0},
    {"rtl minus on a full field is replaced", 0, 0, 4, "123- ", 3, 1, 0, TYPE, 4, 0, -1, "1234 ", 3, 0, 0},
    {"rtl typed minus follows the digits", 0, 3, 7, "12   ", 5, 0, 0, TYPE, ITEM_MINUS, 0, -1, "12-  ", 6, 0, 0},
    {"rtl backspace takes the last typed", 0, 0, 4, "12   ", 2, 0, 0, BACKSPACE, 0, 0, -1, "1    ", 1, 0, 0},
    {"rtl backspace takes the minus and its flag", 0, 0, 4, "12-  ", 3, 1, 0, BACKSPACE, 0, 0, -1, "12   ", 2, 0, 0},
    {"rtl backspace on a full field", 0, 0, 4, "1234 ", 3, 0, 0, BACKSPACE, 0, 0, -1, "123  ", 3, 0, 0},
    // Palette drops, insert.
    {"insert on a filled cell", 1, 0, 4, "12   ", 2, 0, 0, PLACE_INS, 9, 0, -1, "912  ", 3, 0, 0},
    {"insert on a blank cell goes to the cursor", 1, 0, 4, "12   ", 2, 0, 0, PLACE_INS, 9, 3, -1, "129  ", 3, 0, 0},
    {"insert on the minus goes behind it", 1, 0, 4, "-12  ", 3, 1, 0, PLACE_INS, 7, 0, -1, "-712 ", 3, 1, 0},
    {"insert on the minus of a full field replaces it", 1, 0, 4, "-123 ", 3, 1, 0, PLACE_INS, 7, 0, -1, "7123 ", 3, 0, 0},
    {"insert on a full field pushes the last out", 1, 0, 4, "1234 ", 3, 0, 0, PLACE_INS, 9, 1, -1, "1923 ", 3, 0, 0},
    {"insert into a field one cell wide replaces", 1, 5, 6, "5 ", 5, 0, 0, PLACE_INS, 7, 5, -1, "7 ", 5, 0, 0},
    {"insert minus from anywhere on a filled cell", 1, 0, 4, "12   ", 2, 0, 0, PLACE_INS, ITEM_MINUS, 1, -1, "-12  ", 3, 1, 0},
    {"insert minus on a blank cell off the start vanishes", 1, 0, 4, "12   ", 2, 0, 0, PLACE_INS, ITEM_MINUS, 3, -1, "12   ", 2, 0, 0},
    {"insert minus on the first blank cell", 1, 0, 4, "     ", 0, 0, 0, PLACE_INS, ITEM_MINUS, 0, -1, "-    ", 1, 1, 0},
    {"insert point sets the flag", 1, 0, 4, "12   ", 2, 0, 0, PLACE_INS, ITEM_POINT, 1, -1, "1.2  ", 3, 0, 1},
    // Palette drops, overwrite.
    {"overwrite a filled cell", 1, 0, 4, "12   ", 2, 0, 0, PLACE_OVR, 9, 0, -1, "92   ", 2, 0, 0},
    {"overwrite a blank cell goes to the cursor", 1, 0, 4, "12   ", 2, 0, 0, PLACE_OVR, 9, 3, -1, "129  ", 3, 0, 0},
    {"overwrite the minus clears its flag", 1, 0, 4, "-12  ", 3, 1, 0, PLACE_OVR, 9, 0, -1, "912  ", 3, 0, 0},
    {"overwrite a point clears its flag", 1, 0, 4, "1.2  ", 3, 0, 1, PLACE_OVR, 9, 1, -1, "192  ", 3, 0, 0},
    {"overwrite minus replaces the first character", 1, 0, 4, "12   ", 2, 0, 0, PLACE_OVR, ITEM_MINUS, 0, -1, "-2   ", 2, 1, 0},
    {"overwrite minus off the start vanishes", 1, 0, 4, "12   ", 2, 0, 0, PLACE_OVR, ITEM_MINUS, 1, -1, "12   ", 2, 0, 0},
    // Lifted characters (their cell is blank while carried).
    {"move insert to the right", 1, 0, 4, " 23  ", 3, 0, 0, MOVE_INS, 1, 2, 0, "231  ", 3, 0, 0},
    {"move insert to the left", 1, 0, 4, "12   ", 3, 0, 0, MOVE_INS, 3, 0, 2, "312  ", 3, 0, 0},
    {"move insert onto a blank returns", 1, 0, 4, " 23  ", 3, 0, 0, MOVE_INS, 1, 3, 0, "123  ", 3, 0, 0},
    {"move insert onto the minus returns", 1, 0, 4, "- 2  ", 3, 1, 0, MOVE_INS, 1, 0, 1, "-12  ", 3, 1, 0},
    {"move overwrite to the right", 1, 0, 4, " 23  ", 3, 0, 0, MOVE_OVR, 1, 2, 0, "21   ", 2, 0, 0},
    {"move overwrite to the left", 1, 0, 4, "12 4 ", 3, 0, 0, MOVE_OVR, 3, 0, 2, "324  ", 3, 0, 0},
    {"move overwrite onto its own cell", 1, 0, 4, "1 3  ", 3, 0, 0, MOVE_OVR, 2, 1, 1, "123  ", 3, 0, 0},
    {"move overwrite onto the minus", 1, 0, 4, "-1 3 ", 3, 1, 0, MOVE_OVR, 2, 0, 2, "213  ", 3, 0, 0},
    {"move overwrite a point away clears it", 1, 0, 4, "1 3. ", 3, 0, 1, MOVE_OVR, 2, 3, 1, "132  ", 3, 0, 0},
    // Beside the field, put back and removal.
    {"palette digit beside goes to the cursor", 1, 0, 4, "12   ", 2, 0, 0, BESIDE_INS, 5, 0, -1, "125  ", 3, 0, 0},
    {"palette minus beside, insert", 1, 0, 4, "12   ", 2, 0, 0, BESIDE_INS, ITEM_MINUS, 0, -1, "-12  ", 2, 1, 0},
    {"palette minus beside, overwrite", 1, 0, 4, "12   ", 2, 0, 0, BESIDE_OVR, ITEM_MINUS, 0, -1, "-2   ", 2, 1, 0},
    {"second palette point beside vanishes", 1, 0, 4, "1.   ", 2, 0, 1, BESIDE_OVR, ITEM_POINT, 0, -1, "1.   ", 2, 0, 1},
    {"lifted digit beside goes back", 1, 0, 4, "1 3  ", 3, 0, 0, BESIDE_OVR, 2, 0, 1, "123  ", 3, 0, 0},
    {"put back into its cell", 1, 0, 4, " 23  ", 3, 0, 0, PUT_BACK, 1, 0, 0, "123  ", 3, 0, 0},
    {"put back outside the field is refused", 1, 0, 4, " 23  ", 3, 0, 0, PUT_BACK, 1, 0, 4, " 23  ", 3, 0, 0},
    {"removal closes the hole", 1, 0, 4, " 23  ", 3, 0, 0, REMOVE, 1, 0, 0, "23   ", 2, 0, 0},
    {"removal of a full field's digit", 1, 0, 4, "12 4 ", 3, 0, 0, REMOVE, 3, 0, 2, "124  ", 3, 0, 0},
    {"removal of a point clears its flag", 1, 0, 4, "1 3  ", 3, 0, 1, REMOVE, ITEM_POINT, 0, 1, "13   ", 2, 0, 0},
    {"removal from a two-cell field", 1, 0, 2, "   ", 1, 0, 0, REMOVE, 4, 0, 0, "   ", 0, 0, 0},
    // Right to left, palette: the field grows from column S (the screen's right).
    {"rtl palette digit anywhere on an empty field", 0, 0, 4, "     ", 0, 0, 0, RTL_PLACE_OVR, 7, 2, -1, "7    ", 1, 0, 0},
    {"rtl palette digit inserted moves the run up", 0, 0, 4, "12   ", 2, 0, 0, RTL_PLACE_INS, 3, 0, -1, "312  ", 3, 0, 0},
    {"rtl palette digit overwrites", 0, 0, 4, "12   ", 2, 0, 0, RTL_PLACE_OVR, 3, 0, -1, "32   ", 2, 0, 0},
    {"rtl palette digit inserted on a full field", 0, 0, 4, "1234 ", 3, 0, 0, RTL_PLACE_INS, 9, 1, -1, "1923 ", 3, 0, 0},
    {"rtl palette digit before the minus", 0, 0, 4, "5-   ", 2, 1, 0, RTL_PLACE_OVR, 4, 3, -1, "54-  ", 3, 1, 0},
    {"rtl palette digit over the minus clears it", 0, 0, 4, "5-   ", 2, 1, 0, RTL_PLACE_OVR, 4, 1, -1, "54   ", 2, 0, 0},
    {"rtl palette point inserted on a blank is refused but placed", 0, 0, 4, "12   ", 2, 0, 0, RTL_PLACE_INS, ITEM_POINT, 3, -1, "12.  ", 3, 0, 1, "gen0227"},
    {"rtl palette point overwrites a blank", 0, 0, 4, "12   ", 2, 0, 0, RTL_PLACE_OVR, ITEM_POINT, 3, -1, "12.  ", 3, 0, 1},
    {"rtl palette point over the minus", 0, 0, 4, "12-  ", 3, 1, 0, RTL_PLACE_OVR, ITEM_POINT, 2, -1, "12.  ", 3, 0, 1},
    {"rtl second palette point vanishes", 0, 0, 4, "1.   ", 2, 0, 1, RTL_PLACE_OVR, ITEM_POINT, 0, -1, "1.   ", 2, 0, 1},
    {"rtl palette point inserted into a run", 0, 0, 4, "12   ", 2, 0, 0, RTL_PLACE_INS, ITEM_POINT, 0, -1, ".12  ", 3, 0, 1},
    {"rtl palette point inserted into a full field", 0, 0, 4, "1234 ", 3, 0, 0, RTL_PLACE_INS, ITEM_POINT, 1, -1, "1.23 ", 3, 0, 1},
    {"rtl palette point inserted on the minus of a full field", 0, 0, 4, "123- ", 3, 1, 0, RTL_PLACE_INS, ITEM_POINT, 3, -1, "123. ", 3, 0, 1},
    {"rtl palette point inserted on the minus", 0, 0, 4, "12-  ", 3, 1, 0, RTL_PLACE_INS, ITEM_POINT, 2, -1, "12.- ", 3, 1, 1},
    {"rtl palette minus on a filled cell steps past", 0, 0, 4, "12   ", 2, 0, 0, RTL_PLACE_OVR, ITEM_MINUS, 0, -1, "12-  ", 3, 1, 0},
    {"rtl then a typed digit keeps every digit", 0, 0, 4, "12-  ", 3, 1, 0, TYPE, 3, 0, -1, "123- ", 3, 1, 0},
    {"rtl palette minus on a blank", 0, 0, 4, "1    ", 1, 0, 0, RTL_PLACE_INS, ITEM_MINUS, 3, -1, "1-   ", 2, 1, 0},
    {"rtl palette minus on a full field", 0, 0, 4, "1234 ", 3, 0, 0, RTL_PLACE_OVR, ITEM_MINUS, 0, -1, "123- ", 3, 1, 0},
    {"rtl second palette minus vanishes", 0, 0, 4, "1-   ", 2, 1, 0, RTL_PLACE_OVR, ITEM_MINUS, 0, -1, "1-   ", 2, 1, 0},
    {"rtl lifted minus returns", 0, 0, 4, "12   ", 3, 1, 0, RTL_RETURN_MINUS, ITEM_MINUS, 0, 2, "12-  ", 3, 1, 0},
    // Right to left, lifted digits and points.
    {"rtl move insert onto the cursor of a full field", 0, 0, 4, "1 34 ", 3, 0, 0, RTL_MOVE_INS, 2, 3, 1, "1342 ", 3, 0, 0},
    {"rtl move insert onto a blank", 0, 0, 4, "1 3  ", 3, 0, 0, RTL_MOVE_INS, 2, 3, 1, "132  ", 3, 0, 0},
    {"rtl move insert up the run", 0, 0, 5, "1 34  ", 4, 0, 0, RTL_MOVE_INS, 2, 3, 1, "1324  ", 4, 0, 0},
    {"rtl move insert down the run", 0, 0, 5, "12 4  ", 4, 0, 0, RTL_MOVE_INS, 3, 0, 2, "3124  ", 4, 0, 0},
    {"rtl move overwrite on a full field", 0, 0, 4, "1 34 ", 3, 0, 0, RTL_MOVE_OVR, 2, 0, 1, "234  ", 3, 0, 0},
    {"rtl move overwrite up the run", 0, 0, 5, "1 34  ", 4, 0, 0, RTL_MOVE_OVR, 2, 3, 1, "132   ", 3, 0, 0},
    {"rtl move overwrite near the start", 0, 0, 4, "     ", 1, 0, 0, RTL_MOVE_OVR, 5, 1, 0, "5    ", 1, 0, 0},
    {"rtl move overwrite down the run", 0, 0, 5, "12 4  ", 4, 0, 0, RTL_MOVE_OVR, 3, 0, 2, "324   ", 3, 0, 0},
    {"rtl move overwrite onto a point clears it", 0, 0, 5, ".2 4  ", 4, 0, 1, RTL_MOVE_OVR, 3, 0, 2, "324   ", 3, 0, 0},
    {"rtl point moved over a digit keeps its flag", 0, 0, 4, "3 1  ", 3, 0, 1, RTL_MOVE_OVR, ITEM_POINT, 0, 1, ".1   ", 2, 0, 1},
    {"rtl move onto its own cell", 0, 0, 4, "1 3  ", 3, 0, 0, RTL_MOVE_INS, 2, 1, 1, "123  ", 3, 0, 0},
    {"rtl signed move insert onto a blank", 0, 0, 5, "1 3-  ", 4, 1, 0, RTL_MOVE_INS, 2, 4, 1, "132-  ", 4, 1, 0},
    {"rtl signed move insert onto the minus", 0, 0, 5, "1 3-  ", 4, 1, 0, RTL_MOVE_INS, 2, 3, 1, "132-  ", 4, 1, 0},
    {"rtl signed move insert onto the cursor of a full field", 0, 0, 4, "1 3- ", 3, 1, 0, RTL_MOVE_INS, 2, 3, 1, "132- ", 3, 1, 0},
    {"rtl signed move overwrite onto the minus of a full field", 0, 0, 4, "1 3- ", 3, 1, 0, RTL_MOVE_OVR, 2, 3, 1, "132  ", 3, 0, 0},
    {"rtl signed move overwrite onto the minus returns", 0, 0, 5, "1 3-  ", 4, 1, 0, RTL_MOVE_OVR, 2, 3, 1, "123-  ", 4, 1, 0},
    {"rtl signed move overwrite down the run", 0, 0, 5, "12 -  ", 4, 1, 0, RTL_MOVE_OVR, 3, 0, 2, "32-   ", 3, 1, 0},
    // Right to left, beside the field.
    {"rtl lifted digit beside goes back", 0, 0, 4, "1 3  ", 3, 0, 0, RTL_BESIDE_OVR, 2, 0, 1, "123  ", 3, 0, 0},
    {"rtl palette digit beside goes to the cursor", 0, 0, 4, "12   ", 2, 0, 0, RTL_BESIDE_INS, 3, 0, -1, "123  ", 3, 0, 0},
    {"rtl palette point beside with a point vanishes", 0, 0, 4, "1.   ", 2, 0, 1, RTL_BESIDE_INS, ITEM_POINT, 0, -1, "1.   ", 2, 0, 1},
    {"rtl palette minus beside a signed field vanishes", 0, 0, 4, "1-   ", 2, 1, 0, RTL_BESIDE_OVR, ITEM_MINUS, 0, -1, "1-   ", 2, 1, 0},
    {"rtl palette digit beside a signed field", 0, 0, 4, "1-   ", 2, 1, 0, RTL_BESIDE_OVR, 4, 0, -1, "14-  ", 3, 1, 0},
};

// Google Test sets the fixture up once for this whole loop, not once for each row, so a row relies
// on Run for its clean start.
TEST_F(AnswerFields, EachEditLeavesItsCellsCursorAndFlags) {
  for (const Case& c : kCases) Run(c);
}

// Here the cursor and cells left by one call are the start of the next, which a table row with its
// single call cannot show.
TEST_F(AnswerFields, TypedDigitsThenBackspace) {
  SetField(0, 4, "     ", 0);
  for (int d : {1, 2, 3}) g_boardGrid.TypeCharacter(d, static_cast<char>('0' + d), 0);
  EXPECT_EQ(FieldText(0, 4), "123  ");
  EXPECT_EQ(g_boardGrid.GetCursorColumn(kLine), 3);
  g_boardGrid.BackspaceLeftToRight(kLine);
  EXPECT_EQ(FieldText(0, 4), "23   ");
  // The last cell was still blank, so the cursor steps back with the run. Had the field been full,
  // it would have stayed on column 3.
  EXPECT_EQ(g_boardGrid.GetCursorColumn(kLine), 2);
}

// Covers a slot that exists without a line and slot numbers beyond both ends. The cells and the
// cursor are both checked, since either could move without the other.
TEST_F(AnswerFields, TypingWithoutAnAnswerLineDoesNothing) {
  SetField(0, 4, "12   ", 2);
  g_boardGrid.TypeCharacter(5, '5', 1);   // slot 1 has no line
  g_boardGrid.TypeCharacter(5, '5', 9);   // no such slot
  g_boardGrid.TypeCharacter(5, '5', -1);
  EXPECT_EQ(FieldText(0, 4), "12   ");
  EXPECT_EQ(g_boardGrid.GetCursorColumn(kLine), 2);
}

TEST_F(AnswerFields, CursorStaysInsideTheField) {
  SetField(3, 7, "     ", 3);
  CBoardGrid& g = g_boardGrid;
  // The field takes characters in columns 3 to 6: column 2 lies just before it and 7 is its spill
  // cell. The cursor is read once, after all four attempts.
  for (int column : {2, 7, 14, -1}) g.SetCursorColumn(column, kLine);
  EXPECT_EQ(g.GetCursorColumn(kLine), 3);
  g.SetCursorColumn(6, kLine);
  EXPECT_EQ(g.GetCursorColumn(kLine), 6);
  // Typing on past the end leaves the cursor on the last cell.
  for (int d = 0; d < 6; ++d) g.TypeCharacter(d, static_cast<char>('0' + d), 0);
  EXPECT_EQ(g.GetCursorColumn(kLine), 6);
  // The cursor on column 6 would fit an open last cell as well as a filled one, so fullness is
  // asked for separately.
  EXPECT_EQ(g.IsFieldFull(kLine), 1);
  // Column 7 is the spill cell; a digit here would mean that the surplus typing ran out of the
  // field.
  EXPECT_EQ(g.testText[kLine][7], ' ');
}

TEST_F(AnswerFields, AccessorsRefuseLinesOutsideTheBoard) {
  CBoardGrid& g = g_boardGrid;
  g.fieldStart[0] = 1;
  g.fieldEnd[0] = 5;
  g.cursorColumn[0] = 2;
  g.pointFlag[0] = 1;
  EXPECT_EQ(g.GetFieldStart(10), 1);
  EXPECT_EQ(Joined(TakeClips()), "");
  // Wrapped as functions so that each call runs inside the loop and its clip can be taken before
  // the next call. The setter returns nothing, so its wrapper supplies a 0.
  const std::function<int()> refused[] = {
      [&] { return g.GetFieldEnd(10); }, [&] { return g.GetCursorColumn(-1); },
      [&] { return g.GetPointFlag(12); }, [&] { g.SetCursorColumn(2, 10); return 0; }};
  const int values[] = {5, 2, 1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(refused[i](), values[i]);
    EXPECT_EQ(Joined(TakeClips()), "gen0227") << "accessor " << i;
  }
  g.SetPointFlag(2, 0);
  g.SetAllMinusFlags(7);
  EXPECT_EQ(g.pointFlag[0], 1);
  // 7 is no flag value, so the call must not store it.
  EXPECT_EQ(g.minusFlag[0], 0);
  g.PutItem(3, 12, 0);
  g.PutItem(3, 4, 10);
  EXPECT_EQ(g.testText[0][3], ' ');
}

}  // namespace
