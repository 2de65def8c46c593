// The answer fields of the grid: accessors, typed entry in both directions, Backspace and
// Delete, and every drop on a left-to-right field. The key dispatch types into them, the
// grid's drop hands its left-to-right cases here; the board reads the answer back.
#include <cstring>

#include "sumroom/board/board.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/board/field_steps.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/sound_clips.h"

namespace {

// An item that is no digit, point or minus gives 0, which PutItem and PutBackCarried take as a
// sign to write nothing.
char itemCharacter(int item) {
  if (item >= 0 && item <= 9) return static_cast<char>('0' + item);
  if (item == ITEM_POINT) return '.';
  if (item == ITEM_MINUS) return '-';
  return 0;
}

}  // namespace

void SpeakGridDigit(int digit) { PlaySoundClip(0, digit, SND_CAT_GENERAL); }
void PlayGridRefusal() { PlaySoundClip(0, SND_REFUSE, SND_CAT_GENERAL); }

// Accessors.

int CBoardGrid::GetFieldStart(int line) const { return fieldStart[FieldLine(line) ? line : 0]; }

// An invalid line plays the refusal and gets entry 0, so the caller receives no error value;
// GetFieldStart and GetMinusFlag fall back to entry 0 silently.
int CBoardGrid::GetFieldEnd(int line) const {
  if (FieldLine(line)) return fieldEnd[line];
  PlayGridRefusal();
  return fieldEnd[0];
}

int CBoardGrid::GetCursorColumn(int line) const {
  if (FieldLine(line)) return cursorColumn[line];
  PlayGridRefusal();
  return cursorColumn[0];
}

// The cursor stays within the field, end excluded: with start 3 and end 8, columns 3 to 7 are
// taken and 8 leaves the cursor where it was. Callers may therefore ask for one step too many.
void CBoardGrid::SetCursorColumn(int column, int line) {
  if (!FieldLine(line)) {
    PlayGridRefusal();
    return;
  }
  if (column >= fieldStart[line] && column < fieldEnd[line]) cursorColumn[line] = column;
}

int CBoardGrid::GetPointFlag(int line) const {
  if (FieldLine(line)) return pointFlag[line];
  PlayGridRefusal();
  return pointFlag[0];
}

int CBoardGrid::GetMinusFlag(int line) const { return minusFlag[FieldLine(line) ? line : 0]; }

// Values other than 0 and 1 are ignored, because the field operations compare the flags with
// exactly 0 or 1.
void CBoardGrid::SetPointFlag(int value, int line) {
  if (FieldLine(line) && (value == 0 || value == 1)) pointFlag[line] = value;
}

void CBoardGrid::SetMinusFlag(int value, int line) {
  if (FieldLine(line) && (value == 0 || value == 1)) minusFlag[line] = value;
}

void CBoardGrid::SetFieldStart(int line, int column) {
  if (FieldLine(line)) fieldStart[line] = column;
}

void CBoardGrid::SetFieldEnd(int line, int column) {
  if (FieldLine(line)) fieldEnd[line] = column;
}

// Entry 0 changes too, and it is what GetFieldStart returns for an invalid line.
void CBoardGrid::SetAllFieldStarts(int column) {
  for (int32_t& c : fieldStart) c = column;
}

void CBoardGrid::SetAllFieldEnds(int column) {
  for (int32_t& c : fieldEnd) c = column;
}

void CBoardGrid::SetAllPointFlags(int value) {
  if (value == 0 || value == 1)
    for (int32_t& f : pointFlag) f = value;
}

void CBoardGrid::SetAllMinusFlags(int value) {
  if (value == 0 || value == 1)
    for (int32_t& f : minusFlag) f = value;
}

// The column is checked against the board, not the field, and neither the flags nor the cursor
// follow the new character.
void CBoardGrid::PutItem(int column, int item, int line) {
  const char ch = itemCharacter(item);
  if (ch && FieldLine(line) && column >= 0 && column < BOARD_COLUMNS) testText[line][column] = ch;
}

// Only the cursor and its cell decide. With end 8, cursor 7 and a digit in cell 7 the field is
// full; with cell 7 blank it is not. Blanks further forward are not looked for.
int CBoardGrid::IsFieldFull(int line) const {
  if (!FieldLine(line)) return 0;
  const int K = cursorColumn[line];
  return K + 1 >= fieldEnd[line] && K >= 0 && K < BOARD_COLUMNS && testText[line][K] != ' ';
}

// A 0 also stands for a line or column out of range, so it does not prove that the cell is
// occupied.
int CBoardGrid::IsCellBlank(int column, int line) const {
  return FieldLine(line) && column >= 0 && column < BOARD_COLUMNS && testText[line][column] == ' ';
}

int CBoardGrid::GetFieldWidth(int line) const {
  return FieldLine(line) ? fieldEnd[line] - fieldStart[line] : 0;
}

// The first cell is left out: an empty field of cells 3 to 7 counts 4, not 5. The moves compare
// the result with 2 to decide whether the cursor must step back.
int CBoardGrid::CountInnerBlanks(int line) const {
  if (!FieldUsable(*this, line)) return 0;
  int n = 0;
  for (int c = fieldStart[line] + 1; c < fieldEnd[line]; ++c) n += testText[line][c] == ' ';
  return n;
}

// The cell at fieldEnd, one past the field, is blanked as well. With end 8 and cursor 5, cells 6,
// 7 and 8 are cleared; in a full field only cell 8 is.
void CBoardGrid::ClearAfterCursor(int line) {
  if (!FieldUsable(*this, line)) return;
  char* cell = testText[line];
  if (IsFieldFull(line)) {
    cell[fieldEnd[line]] = ' ';
    return;
  }
  for (int c = cursorColumn[line] + 1; c <= fieldEnd[line]; ++c) cell[c] = ' ';
}

// Typed entry.

void CBoardGrid::TypeCharacter(int item, char character, int slot) {
  if (!g_board || slot < 0 || slot >= ANSWER_SLOT_COUNT) return;
  const int line = g_board->answerLines[slot];
  if (!FieldUsable(*this, line)) return;
  if (g_lineDirection[line] == 0)
    TypeRightToLeft(item, character, line);
  else
    TypeLeftToRight(item, character, line);
}

void CBoardGrid::TypeLeftToRight(int item, char character, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  // Typed digits and points take the insert path of a drop at the cursor, whatever g_insertMode
  // says.
  if (character != '-') {
    PlaceItemInsertLTR(f.K(), item, line);
    return;
  }
  // The minus always goes in front of the number, wherever the cursor is.
  if (minusFlag[line] == 1) return;
  // The last cell is checked before the shift, which pushes its character out of the field.
  f.clearPointIf(f.E() - 1);
  f.shiftUpFrom(f.S());
  f.cell[f.S()] = '-';
  minusFlag[line] = 1;
  f.advance();
  f.tidy();
}

void CBoardGrid::TypeRightToLeft(int item, char character, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (f.K() >= f.E()) return;
  const int K = f.K();
  if (minusFlag[line] == 0) {
    if (f.full()) {
      // A point typed over a point leaves one in the field, so the flag stays set.
      if (f.cell[K] == '.' && character != '.') pointFlag[line] = 0;
      f.put(K, item);
      f.tidy();
    } else {
      f.put(K, item);
      f.tidy();
      f.advance();
      f.tidy();
    }
    return;
  }
  // The minus stays the last character: the digit takes its cell and it moves on.
  if (f.full()) {
    // The flags are cleared while the old character can still be read; if it is the minus, the
    // field becomes unsigned.
    f.clearFlagsOf(f.cell[K]);
    f.put(K, item);
    f.tidy();
    return;
  }
  // The cursor stands one past the minus. With 12- in cells 3 to 5 and the cursor at 6, typing 4
  // puts it in cell 5 and the minus in cell 6. With no cell below the cursor, the pair starts at
  // S.
  if (K - 1 < f.S()) {
    f.put(f.S(), item);
    f.cell[f.S() + 1] = '-';
  } else {
    f.put(K - 1, item);
    f.cell[K] = '-';
  }
  f.advance();
  f.tidy();
}

void CBoardGrid::BackspaceLeftToRight(int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  f.clearFlagsOf(f.cell[f.S()]);
  if (f.K() == f.S()) {
    f.cell[f.S()] = ' ';
    f.cell[f.S() + 1] = ' ';
    cursorColumn[line] = f.S();
  } else if (!f.full()) {
    // A full field keeps its cursor, since closing the gap frees the last cell, where it already
    // stands. Otherwise the cursor follows the text back.
    f.back();
  }
  f.closeHole(f.S(), f.E());
}

void CBoardGrid::BackspaceRightToLeft(int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (f.E() <= 13) f.cell[f.E() + 1] = ' ';
  // The search runs from the end towards S and removes the first character it meets, which is the
  // last one written. An empty field keeps its cursor.
  for (int c = f.E(); c >= f.S(); --c) {
    if (f.cell[c] == ' ') continue;
    f.clearFlagsOf(f.cell[c]);
    f.cell[c] = ' ';
    SetCursorColumn(c, line);
    return;
  }
}

// Drops on a left-to-right field.

void CBoardGrid::PlaceItemInsertLTR(int T, int item, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (T < f.S() || T > f.E()) return;
  const bool minus = item == ITEM_MINUS;
  if (f.blank(T)) {
    if (minus) {
      if (T == f.S()) {
        InsertMinusAtStart(line);
        f.advance();
      }
      return;
    }
    f.pointSets(item);
    // A drop on a blank cell lands at the cursor, not at T, so the number gets no gap: with the
    // cursor at 5, a drop on cell 7 fills cell 5.
    f.put(f.K(), item);
    f.advance();
    f.tidy();
    return;
  }
  if (f.full()) {
    if (minus) {
      if (T == f.S()) InsertMinusAtStart(line);
      return;
    }
    if (f.cell[T] == '-') {
      f.put(f.E() - f.S() == 1 ? f.K() : T, item);
      f.tidy();
      minusFlag[line] = 0;
    } else if (f.E() - f.S() == 1) {
      // A field of one cell has nowhere to shift to, so its character is replaced.
      f.clearPointIf(f.K());
      f.put(f.K(), item);
      f.tidy();
      minusFlag[line] = 0;
    } else {
      // The character pushed out of the last cell is lost.
      f.clearPointIf(f.E() - 1);
      f.shiftUpFrom(T);
      f.put(T, item);
      f.advance();
      f.tidy();
    }
    // This comes after the clears above, so that losing an old point cannot wipe the flag of one
    // just placed.
    f.pointSets(item);
    return;
  }
  if (minus) {
    if (minusFlag[line] == 1) return;
    // With room left, a minus dropped on any character goes to the front; a full field takes it
    // only when T is S.
    f.clearPointIf(f.E() - 1);
    f.shiftUpFrom(f.S());
    f.cell[f.S()] = '-';
    minusFlag[line] = 1;
    f.advance();
    f.tidy();
    return;
  }
  f.clearPointIf(f.E() - 1);
  if (f.cell[T] == '-') {
    // Behind the minus, which stays first.
    f.shiftUpFrom(f.S() + 1);
    // The gap was opened at S + 1, and T + 1 is the same cell because the minus stands at S: 7
    // dropped on the minus of -12 gives -712.
    f.put(T + 1, item);
  } else {
    f.shiftUpFrom(T);
    f.put(T, item);
  }
  f.advance();
  f.tidy();
  f.pointSets(item);
}

void CBoardGrid::PlaceItemOverwriteLTR(int T, int item, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (T < f.S() || T > f.E()) return;
  const bool minus = item == ITEM_MINUS;
  if (f.full() || !f.blank(T)) {
    if (minus) {
      if (T == f.S()) PutMinusAtStart(line);
      return;
    }
    // The old character's flags go first and the new point's flag is set last, so a point dropped
    // on a point leaves the flag at 1.
    f.clearFlagsOf(f.cell[T]);
    f.put(T, item);
    f.tidy();
    f.pointSets(item);
    return;
  }
  if (minus) {
    if (T == f.S()) {
      InsertMinusAtStart(line);
      f.advance();
    }
    return;
  }
  f.pointSets(item);
  f.put(f.K(), item);
  f.advance();
  f.tidy();
}

void CBoardGrid::MoveItemInsertLTR(int T, int item, int C, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (C < f.S() || C >= f.E() || T < f.S() || T >= f.E()) return;
  // These drops change nothing: the item returns to its source cell C, and a leading minus is
  // never displaced.
  if (T == C || f.blank(T) || item == ITEM_MINUS || (minusFlag[line] == 1 && T == f.S())) {
    f.put(C, item);
    return;
  }
  // The characters between source and target close up by one cell and the length stays the same,
  // so the cursor does not move. In 1234, moving 1 onto 3 gives 2314, and moving 4 onto 2 gives
  // 1423.
  if (C < T) {
    f.closeHole(C, T);
  } else {
    f.openAt(T, C);
  }
  f.put(T, item);
}

void CBoardGrid::MoveItemOverwriteLTR(int T, int item, int C, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (C < f.S() || C >= f.E() || T < f.S() || T >= f.E()) return;
  if (T == C || item == ITEM_MINUS) {
    f.put(C, item);
    return;
  }
  const bool onMinus = minusFlag[line] == 1 && T == f.S();
  if (f.full()) {
    if (onMinus) {
      f.closeHole(C, f.E());
      f.put(f.S(), item);
      minusFlag[line] = 0;
      f.pointSets(item);
      f.tidy();
      return;
    }
    f.clearPointIf(T);
    f.put(T, item);
    // The gap closes after the item is written, so an item moved to a higher column shifts down
    // with the rest: in a full 12345, 1 moved onto 3 gives 2145 and a free last cell.
    f.closeHole(C, f.E());
    if (T < C && CountInnerBlanks(line) >= 2) f.back();
    f.tidy();
    f.pointSets(item);
    return;
  }
  if (onMinus) {
    f.closeHole(C, f.E());
    f.put(f.S(), item);
    minusFlag[line] = 0;
    f.pointSets(item);
    f.back();
    f.tidy();
    return;
  }
  if (f.blank(T)) T = f.K();
  // An item lifted from the last cell of a full field leaves the cursor on its own cell, so a drop
  // on a blank puts it back.
  if (T == C) {
    f.put(C, item);
    return;
  }
  f.clearPointIf(T);
  f.put(T, item);
  if (C < T) {
    f.closeHole(C, f.E());
    if (!f.full()) f.back();
  } else {
    // The source must be blank before the count. In cells 3 to 6 with the cursor at 6, lifting
    // from 5 of a three-digit number counts 2 and steps the cursor back; lifting from 6 counts 1,
    // and the cursor already stands on the freed cell.
    f.cell[C] = ' ';
    if (CountInnerBlanks(line) >= 2) f.back();
    f.closeHole(C, f.E());
  }
  f.tidy();
  f.pointSets(item);
}

// The cursor is left to the caller, which advances it where there is room.
void CBoardGrid::InsertMinusAtStart(int line) {
  if (!FieldUsable(*this, line) || minusFlag[line] == 1) return;
  FieldSteps f = FieldOf(*this, line);
  f.shiftUpFrom(f.S());
  // After the shift the pushed-out character lies at E, outside the field: a full 1234 becomes
  // -123 and the 4 is wiped. A point lost this way takes its flag along.
  if (f.cell[f.E()] == '.') pointFlag[line] = 0;
  f.cell[f.E()] = ' ';
  f.cell[f.S()] = '-';
  if (f.E() <= 13) f.cell[f.E() + 1] = ' ';
  minusFlag[line] = 1;
}

// The first character is replaced, not shifted: 12 becomes -2.
void CBoardGrid::PutMinusAtStart(int line) {
  if (!FieldUsable(*this, line) || minusFlag[line] == 1) return;
  FieldSteps f = FieldOf(*this, line);
  f.clearPointIf(f.S());
  f.cell[f.S()] = '-';
  minusFlag[line] = 1;
}

void CBoardGrid::DropBesideFieldLTR(int item, int line) {
  if (!FieldUsable(*this, line)) return;
  // A source column means the item was lifted from the grid, so it goes back there instead of
  // being placed anew.
  if (sourceColumn != -1) {
    PutBackCarried(sourceColumn, line);
    ClearDrag();
    return;
  }
  if ((item == ITEM_MINUS && minusFlag[line] == 1) || (item == ITEM_POINT && pointFlag[line] == 1)) return;
  if (item == ITEM_MINUS) {
    if (g_insertMode)
      InsertMinusAtStart(line);
    else
      PutMinusAtStart(line);
    return;
  }
  if (item == ITEM_POINT) pointFlag[line] = 1;
  if (g_insertMode)
    PlaceItemInsertLTR(cursorColumn[line], item, line);
  else
    PlaceItemOverwriteLTR(cursorColumn[line], item, line);
}

// Returns 1 only when the character was written. The flags and the cursor are left alone, unlike
// in RemoveLiftedItem.
int CBoardGrid::PutBackCarried(int C, int line) {
  if (!FieldUsable(*this, line) || C < fieldStart[line] || C >= fieldEnd[line]) return 0;
  const char ch = itemCharacter(carriedItem);
  if (!ch) return 0;
  testText[line][C] = ch;
  carriedItem = -1;
  testText[line][cursorColumn[line] + 1] = ' ';
  return 1;
}

// Must run before ClearDrag, which resets the sourceColumn and carriedItem read here.
void CBoardGrid::RemoveLiftedItem(int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  const int C = sourceColumn;
  if (carriedItem == ITEM_POINT) pointFlag[line] = 0;
  if (carriedItem == ITEM_MINUS) minusFlag[line] = 0;
  // Taken before the gap closes, because closing it changes the last cell.
  const bool wasFull = f.full();
  if (C >= f.S() && C < f.E()) f.closeHole(C, f.E());
  if (CountInnerBlanks(line) >= 2) f.back();
  // In a field of two cells CountInnerBlanks sees only the second and can never reach 2, so an
  // emptied first cell is tested instead.
  if (!wasFull && f.E() - f.S() == 2 && f.blank(f.S())) f.back();
  f.tidy();
}

// Cells, flags and cursor stay as they are. The -1 in sourceColumn is what makes the next drop
// beside a field count as a new item.
void CBoardGrid::ClearDrag() {
  dragState = DRAG_IDLE;
  dragSource = 0;
  carriedItem = -1;
  sourceColumn = -1;
  sourceLine = -1;
}
