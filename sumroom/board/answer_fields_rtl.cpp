// Drops on a right-to-left answer field, where the answer is written from the units upwards
// as in column arithmetic: column S is the rightmost cell on the screen and a minus always
// follows the last digit. The grid's drop chooses the operation.
//
// Where a rule names the field's first two cells it names them from S, so that a field that
// does not reach the board's right edge is never written outside itself.
#include "sumroom/board/board_grid.h"
#include "sumroom/board/field_steps.h"
#include "sumroom/shell/panel_lights.h"

namespace {

// The item takes the minus's cell k and the minus moves one column up; at the field's
// first cell there is no cell below, so the pair starts at S.
void minusPair(FieldSteps& f, int k, int item) {
  if (k - 1 < f.S()) k = f.S() + 1;
  f.put(k - 1, item);
  f.cell[k] = '-';
}

// A palette digit or point on a blank cell of a signed field: the minus pair at the cursor.
void placeBeforeMinus(FieldSteps& f, int item) {
  const int K = f.K();
  if (K + 1 >= f.E() && f.blank(K)) {
    minusPair(f, K, item);
  } else if (K < f.S() + 1) {
    f.put(f.S(), item);
    f.cell[f.S() + 1] = '-';
    f.g.SetCursorColumn(f.S() + 2, f.L);
  } else {
    minusPair(f, K, item);
    f.advance();
  }
  f.tidy();
}

// A palette digit or point on a blank cell of an unsigned field: to the cursor, or to the
// drop cell when that is nearer the units.
void placeAtRun(FieldSteps& f, int T, int item) {
  f.put(T < f.K() ? T : f.K(), item);
  f.advance();
  f.tidy();
}

// The moves of a lifted digit or point (item), in the four modes; the digit moves clear a
// point they overwrite, the point moves skip that (they are putting the point back).
void moveInsert(FieldSteps& f, int T, int item, int C) {
  const int S = f.S(), K = f.K();
  if (T == C) {
    f.put(C, item);
  } else if (f.full()) {
    if (T == K) {
      f.closeHole(C, K + 1);
      f.put(K, item);
    } else if (C < T) {
      f.closeHole(C, T);
      f.put(T, item);
    } else {
      f.openAt(T, C);
      f.put(T, item);
    }
  } else if (K == S) {
    f.put(S, item);
  } else if (f.blank(T)) {
    f.closeHole(C, K);
    f.put(K - 1, item);
    f.tidy();
  } else if (C < T) {
    f.closeHole(C, T);
    f.put(T - 1, item);
  } else if (K == S + 1) {
    f.cell[S + 1] = f.cell[S];
    f.put(S, item);
  } else {
    f.openAt(T, C);
    f.put(T, item);
  }
}

void moveOverwrite(FieldSteps& f, int T, int item, int C, bool clearPoint) {
  const int S = f.S(), K = f.K();
  if (T == C) {
    f.put(C, item);
    return;
  }
  if (f.full()) {
    if (clearPoint) f.clearPointIf(T);
    f.put(T, item);
    f.closeHole(C, K);
    f.cell[f.E() - 1] = ' ';
    return;
  }
  if (f.blank(T) || C < T) {
    if (K < S + 2) {
      f.put(S, item);
      f.g.SetCursorColumn(S + 1, f.L);
    } else if (f.blank(T)) {
      f.closeHole(C, K);
      f.put(K - 1, item);
    } else {
      if (clearPoint) f.clearPointIf(T);
      f.put(T, item);
      f.closeHole(C, K);
      f.back();
    }
    f.tidy();
    return;
  }
  if (clearPoint) f.clearPointIf(T);
  f.put(T, item);
  f.closeHole(C, K);
  if (f.g.CountInnerBlanks(f.L) >= 2) f.back();
  f.tidy();
}

void moveInsertSigned(FieldSteps& f, int T, int item, int C) {
  const int S = f.S(), K = f.K();
  if (T == C) {
    f.put(C, item);
  } else if (f.full()) {
    if (T == K) {
      f.back();
      const int K1 = f.K();
      f.closeHole(C, K1);
      f.put(K1, item);
      f.g.SetCursorColumn(K1 + 1, f.L);
      f.tidy();
    } else if (C < T) {
      f.closeHole(C, T);
      f.put(T, item);
    } else {
      f.openAt(T, C);
      f.put(T, item);
    }
  } else if (f.blank(T)) {
    if (K == S) {
      f.cell[S] = '-';
    } else if (K == S + 1) {
      f.put(S, item);
      f.cell[S + 1] = '-';
      f.tidy();
    } else {
      f.closeHole(C, K);
      f.put(K - 2, item);
      f.cell[K - 1] = '-';
      f.tidy();
    }
  } else if (C < T) {
    if (f.cell[T] == '-') {
      f.closeHole(C, T - 1);
      f.put(T - 1, item);
    } else {
      f.closeHole(C, T);
      f.put(T, item);
    }
  } else {
    f.openAt(T, C);
    f.put(T, item);
  }
}

void moveOverwriteSigned(FieldSteps& f, int T, int item, int C, bool clearPoint) {
  const int S = f.S(), K = f.K();
  if (T == C) {
    f.put(C, item);
    return;
  }
  if (f.full()) {
    if (f.cell[T] == '-') {
      f.g.minusFlag[f.L] = 0;
      f.put(K, item);
    } else {
      if (clearPoint) f.clearPointIf(T);
      f.put(T, item);
    }
    f.closeHole(C, K);
    f.cell[f.E() - 1] = ' ';
    return;
  }
  if (f.blank(T)) {
    if (K == S) {
      f.cell[S] = '-';
      f.g.SetCursorColumn(S + 1, f.L);
    } else if (K == S + 1) {
      f.put(S, item);
      f.cell[S + 1] = '-';
      f.g.SetCursorColumn(S + 2, f.L);
    } else {
      f.closeHole(C, K);
      f.put(K - 2, item);
      f.cell[K - 1] = '-';
    }
    f.tidy();
    return;
  }
  if (C < T) {
    if (f.cell[T] == '-') {
      f.put(C, item);
      return;
    }
    if (K < S + 2) {
      f.put(S, item);
      f.cell[S + 1] = '-';
      f.g.SetCursorColumn(S + 2, f.L);
    } else {
      if (clearPoint) f.clearPointIf(T);
      f.put(T, item);
      f.closeHole(C, K);
      f.back();
    }
    f.tidy();
    return;
  }
  if (clearPoint) f.clearPointIf(T);
  f.put(T, item);
  f.closeHole(C, K);
  if (f.g.CountInnerBlanks(f.L) >= 2) f.back();
  f.tidy();
}

// A drop column and, for a move, its source must lie in the field.
bool inField(const FieldSteps& f, int c) { return c >= f.S() && c < f.E(); }

}  // namespace

void CBoardGrid::PlaceDigitOverwriteRTL(int T, int d, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (!inField(f, T)) return;
  if (!f.blank(T)) {
    f.clearFlagsOf(f.cell[T]);
    f.put(T, d);
    f.tidy();
  } else if (minusFlag[line] == 1) {
    placeBeforeMinus(f, d);
  } else {
    placeAtRun(f, T, d);
  }
}

void CBoardGrid::PlaceDigitInsertRTL(int T, int d, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (!inField(f, T)) return;
  if (f.blank(T)) {
    PlaceDigitOverwriteRTL(T, d, line);
    return;
  }
  const int K = f.K();
  if (K + 1 < f.E()) {
    f.openAt(T, K);
    f.put(T, d);
    f.advance();
  } else {
    // The last cell's character is replaced or pushed out.
    f.clearFlagsOf(f.cell[K]);
    if (T != K) f.openAt(T, K);
    f.put(T, d);
  }
  f.tidy();
}

void CBoardGrid::PlacePointOverwriteRTL(int T, int line, int C) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (pointFlag[line] == 1) {
    if (C != -1 && inField(f, C)) f.cell[C] = '.';
    return;
  }
  if (!inField(f, T)) return;
  if (f.blank(T) && minusFlag[line] == 0) {
    placeAtRun(f, T, ITEM_POINT);
  } else if (f.blank(T)) {
    placeBeforeMinus(f, ITEM_POINT);
  } else {
    if (f.cell[T] == '-') minusFlag[line] = 0;
    f.cell[T] = '.';
    f.tidy();
  }
  pointFlag[line] = 1;
}

void CBoardGrid::PlacePointInsertRTL(int T, int line, int C) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (pointFlag[line] == 1 || (inField(f, T) && f.blank(T) && minusFlag[line] == 1)) {
    PlacePointOverwriteRTL(T, line, C);
    return;
  }
  if (!inField(f, T)) return;
  const int b = CountInnerBlanks(line);
  if (f.blank(T)) {
    PlayGridRefusal();
    placeAtRun(f, T, ITEM_POINT);
  } else if (f.cell[T] == '-') {
    f.cell[T] = '.';
    if (b == 0) {
      minusFlag[line] = 0;
    } else {
      f.cell[T + 1] = '-';
      if (b >= 2) f.advance();
    }
    f.tidy();
  } else {
    if (b >= 1) {
      f.openAt(T, f.K());
      f.cell[T] = '.';
      if (b >= 2) f.advance();
    } else {
      // A full field: the last character, the minus when there is one, is pushed out.
      f.shiftUpFrom(T);
      f.cell[T] = '.';
      if (minusFlag[line] == 1) minusFlag[line] = 0;
    }
    f.tidy();
  }
  pointFlag[line] = 1;
}

void CBoardGrid::PlaceMinusRTL(int T, int line) {
  if (!FieldUsable(*this, line) || minusFlag[line] == 1) return;
  FieldSteps f = FieldOf(*this, line);
  if (!inField(f, T)) return;
  const int K = f.K();
  if (f.full()) {
    f.clearPointIf(K);
    f.cell[K] = '-';
  } else {
    // Past the minus, as a typed minus goes, so the next digit does not overwrite it.
    f.cell[K] = '-';
    f.advance();
  }
  f.tidy();
  minusFlag[line] = 1;
}

void CBoardGrid::ReturnMinusRTL(int C, int line) {
  if (FieldUsable(*this, line) && C >= fieldStart[line] && C < fieldEnd[line]) testText[line][C] = '-';
}

void CBoardGrid::MoveDigitInsertRTL(int T, int d, int C, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (inField(f, T) && inField(f, C)) moveInsert(f, T, d, C);
}

void CBoardGrid::MoveDigitOverwriteRTL(int T, int d, int C, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (inField(f, T) && inField(f, C)) moveOverwrite(f, T, d, C, true);
}

void CBoardGrid::MoveDigitInsertSignedRTL(int T, int d, int C, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (inField(f, T) && inField(f, C)) moveInsertSigned(f, T, d, C);
}

void CBoardGrid::MoveDigitOverwriteSignedRTL(int T, int d, int C, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (inField(f, T) && inField(f, C)) moveOverwriteSigned(f, T, d, C, true);
}

void CBoardGrid::MovePointInsertRTL(int T, int C, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (inField(f, T) && inField(f, C)) moveInsert(f, T, ITEM_POINT, C);
}

void CBoardGrid::MovePointOverwriteRTL(int T, int C, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (inField(f, T) && inField(f, C)) moveOverwrite(f, T, ITEM_POINT, C, false);
}

void CBoardGrid::MovePointInsertSignedRTL(int T, int C, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (inField(f, T) && inField(f, C)) moveInsertSigned(f, T, ITEM_POINT, C);
}

void CBoardGrid::MovePointOverwriteSignedRTL(int T, int C, int line) {
  if (!FieldUsable(*this, line)) return;
  FieldSteps f = FieldOf(*this, line);
  if (inField(f, T) && inField(f, C)) moveOverwriteSigned(f, T, ITEM_POINT, C, false);
}

void CBoardGrid::DropBesideFieldRTL(int item, int line) {
  if (!FieldUsable(*this, line)) return;
  if (sourceColumn != -1) {
    if (!PutBackCarried(sourceColumn, line)) PlayGridRefusal();
    ClearDrag();
    return;
  }
  const int K = cursorColumn[line];
  if (item == ITEM_MINUS) {
    PlaceMinusRTL(K, line);
  } else if (item == ITEM_POINT) {
    if (pointFlag[line] == 1) return;
    if (g_insertMode) PlacePointInsertRTL(K, line, -1);
    else PlacePointOverwriteRTL(K, line, -1);
  } else if (g_insertMode) {
    PlaceDigitInsertRTL(K, item, line);
  } else {
    PlaceDigitOverwriteRTL(K, item, line);
  }
}

void CBoardGrid::DropBesideFieldSignedRTL(int item, int line) {
  if (!FieldUsable(*this, line)) return;
  if (sourceColumn != -1) {
    PutBackCarried(sourceColumn, line);
    ClearDrag();
    return;
  }
  DropBesideFieldRTL(item, line);
}
