// Every number a test file carries, at the values a damaged or hostile file can hold (NaN,
// the infinities, +-1e38, denormals, INT_MIN, INT_MAX): each question is shown or refused
// by the board's rules, and a shown one is answered, marked and stored, with nothing read or
// written out of bounds, no overflow and no hang (this suite runs under the sanitizers).
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

#include "engine_test_support.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/board/grid_lines.h"
#include "sumroom/room/question_shapes.h"
#include "sumroom/shell/mode_entries.h"

namespace {

using enginetest::EngineTest;
using enginetest::SumQuestion;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kDenormal = std::numeric_limits<float>::denorm_min();

struct FloatValue {
  const char* name;
  float       value;
};
// The order is part of the contract: arcLines and the sector table look up their expected results
// by position in this list. 1e38 is still finite, but ten times it is beyond a float, and it fits
// no int.
constexpr FloatValue kFloats[] = {{"nan", kNaN},        {"inf", kInf},           {"minus_inf", -kInf},
                                  {"1e38", 1e38f},      {"minus_1e38", -1e38f},  {"denormal", kDenormal},
                                  {"minus_denormal", -kDenormal}};
constexpr int kInts[] = {INT_MIN, INT_MAX};

constexpr int kObjectLineFigure = 1, kObjectClock = 2, kObjectShape = 4, kObjectSector = 5;

// The fields of a question object that hold floats.
enum Field { FIELD_X, FIELD_Y, FIELD_A, FIELD_B, FIELD_C, FIELD_D, FIELD_RADIUS };
// Indexed by Field, so both must keep the same order. The names also become part of test names,
// where only letters, digits and underscores are allowed.
constexpr const char* kFieldNames[] = {"x", "y", "a", "b", "c", "d", "radius"};

void setField(QuestionObject& o, Field field, float v) {
  switch (field) {
    case FIELD_X: o.x = v; break;
    case FIELD_Y: o.y = v; break;
    case FIELD_A: o.parameter[0] = v; break;
    case FIELD_B: o.parameter[1] = v; break;
    case FIELD_C: o.parameter[2] = v; break;
    case FIELD_D: o.parameter[3] = v; break;
    case FIELD_RADIUS: o.clockRadius = v; break;
  }
}

// Builds an object that is drawn without trouble, so that a test can spoil one field and know the
// outcome comes from that field.
QuestionObject object(int kind, int subtype) {
  QuestionObject o{};
  o.kind = kind;
  o.subtype = subtype;
  o.enabled = 1;
  o.x = 200;
  o.y = -250;
  if (kind == kObjectLineFigure) {
    o.parameter[0] = 40;
    // Relies on the arc kinds being consecutive values. They take angles, 30 and 120, where the
    // other kinds get 0.5 and 0.6; from 30 to 120 degrees an arc has 90 lines, one for each
    // degree.
    const bool arc = subtype >= SHAPE_ARC && subtype <= SHAPE_SEGMENT;
    o.parameter[1] = arc ? 30 : 0.5f;
    o.parameter[2] = arc ? 120 : 0.6f;
  } else if (kind == kObjectClock) {
    o.clockRadius = 50;
    o.clockSecondsHand = 100;
    o.clockHours = 3;
    o.clockMinutes = 15;
    o.clockSeconds = 30;
  } else if (kind == kObjectSector) {
    o.parameter[0] = 60;
    // Subtype 2 takes a fraction, 1 over 4, which is a quarter turn or 0 to 90 degrees. The other
    // subtype used here takes its angles directly, 30 to 120.
    o.parameter[1] = subtype == 2 ? 1 : 30;
    o.parameter[2] = subtype == 2 ? 4 : 120;
  }
  return o;
}

class TestFileValues : public EngineTest {
 protected:
  // Loads a one-question test of q. A shown question is answered right, marked, finished
  // and stored, and the test ends; a refused one shows its message and is reset. Returns
  // whether the question was shown; the scene checks run while it is on the board.
  bool Run(const QuestionRecord& q, const std::function<void()>& whileShown = nullptr) {
    WriteTest(1, {q});
    const int loaded = g_board->LoadTest(1, 0);
    // Below, anything but a started load is treated as a bad question, so a refused load has to be
    // told apart first.
    EXPECT_NE(loaded, TEST_LOAD_REFUSED);
    if (loaded != TEST_LOAD_STARTED) {
      EXPECT_EQ(Line(0), "ERROR READING  ");
      // Resets at once instead of waiting two seconds for the message to go, so the next Run in
      // the same loop starts from an idle board.
      g_board->ResetTest();
      return false;
    }
    EXPECT_LE(GetFigureLineCount(), FIGURE_LINE_LIMIT);
    // Whatever columns the file gave, a shown question must end up with fields inside the board,
    // as later typing and marking work from these bounds.
    for (int n = 0; n < BOARD_LINES; ++n) {
      EXPECT_GE(g_boardGrid.GetFieldStart(n), 0) << "line " << n;
      EXPECT_LE(g_boardGrid.GetFieldEnd(n), BOARD_COLUMNS - 1) << "line " << n;
    }
    for (int k = 0; k < SECTOR_TEST_COUNT; ++k) EXPECT_LE(GetAngleSectorVertexCount(k), SECTOR_VERTICES);
    // Called before the answer goes in, because the steps after it finish the test and take the
    // question off the board. A null function is allowed and skipped.
    if (whileShown) whileShown();
    g_board->MapTextToGlyphs();
    // Both flags are cleared by hand so that Return is taken at once, without waiting for the
    // board to be ready.
    g_board->answerLock = 0;
    g_board->nextReady = 0;
    const int line = g_board->answerLines[0];
    // Typed in the stored order, which suits a left-to-right field. A right-to-left answer line
    // would need the digits reversed, units first.
    Type(line, g_board->expectedAnswers[0]);
    DoReturnAction();
    EXPECT_EQ(g_board->testState, TEST_FINISHED);
    // A test may call Run many times, so the file grows from one call to the next. With no file
    // yet the base is the 932-byte header, and the first result makes 972 bytes. At 1280 records
    // the last one is replaced instead, so a test with that many runs would fail the size check.
    const auto before = std::filesystem::exists("results.dat") ? std::filesystem::file_size("results.dat") : 932;
    // The first Space stores the result and shows it; the second closes it and returns the board
    // to idle.
    DoSpaceAction();
    EXPECT_EQ(g_board->testState, TEST_RESULT_SHOWN);
    EXPECT_EQ(std::filesystem::file_size("results.dat"), before + 40);
    DoSpaceAction();
    EXPECT_EQ(g_board->testState, TEST_IDLE);
    return true;
  }

  static QuestionRecord WithObject(const QuestionObject& o) {
    QuestionRecord q = SumQuestion(2, 3);
    q.objects[0] = o;
    return q;
  }
};

// ---- Line figures: every kind, every float field --------------------------------------

struct FigureCase {
  int   kind;
  Field field;
};

void PrintTo(const FigureCase& c, std::ostream* os) { *os << "kind " << c.kind << ", field " << kFieldNames[c.field]; }

// Pairs each line-figure kind with each field, including fields a kind makes no use of, which must
// then change nothing. The radius is left out because it belongs to clocks. The loop needs the
// kinds to be consecutive values.
std::vector<FigureCase> figureCases() {
  std::vector<FigureCase> out;
  for (int kind = SHAPE_HLINE; kind <= SHAPE_SEGMENT; ++kind)
    for (Field f : {FIELD_X, FIELD_Y, FIELD_A, FIELD_B, FIELD_C, FIELD_D}) out.push_back({kind, f});
  return out;
}

// The arc lines (30 to 120 degrees by default) each special angle leaves after the arc's
// corrections: NaN and anything below 0 give 90..180, anything above 360 gives 0..360, and
// a denormal truncates to 0.
int arcLines(Field field, int value) {
  // Position follows kFloats. An infinite start becomes 0 to 360, so 360 lines; a denormal start
  // becomes 0 and runs to the default end, so 120. For the end angle, a denormal gives 0, and 30
  // round to 360 is 330 lines.
  static constexpr int kB[] = {90, 360, 90, 360, 90, 120, 120};  // start angle 0 for denormals
  static constexpr int kC[] = {90, 360, 90, 360, 90, 330, 330};  // an end of 0: 30 round to 360
  if (field == FIELD_B) return kB[value];
  if (field == FIELD_C) return kC[value];
  // The other fields leave the angles at 30 to 120, hence 90 lines.
  return 90;
}

class LineFigureValues : public TestFileValues, public ::testing::WithParamInterface<FigureCase> {};

// No special value may cause a refusal: the question is shown for each one, and the number of
// lines tells which correction was applied.
TEST_P(LineFigureValues, AreDrawnByTheirKindsRules) {
  const FigureCase c = GetParam();
  for (int v = 0; v < static_cast<int>(std::size(kFloats)); ++v) {
    SCOPED_TRACE(kFloats[v].name);
    QuestionObject o = object(kObjectLineFigure, c.kind);
    setField(o, c.field, kFloats[v].value);
    const bool shown = Run(WithObject(o), [&] {
      EXPECT_EQ(AreBoardFiguresShown(), 1);
      int lines = GetShapeLineCount(c.kind);
      // Arc kinds replace the fixed count with the corrected arc's lines; a sector adds two more
      // and a segment one, the comparison counting as 1. A sector with a NaN start therefore has
      // 90 + 2 = 92 lines.
      if (c.kind >= SHAPE_ARC) lines = arcLines(c.field, v) + (c.kind == SHAPE_SECTOR ? 2 : c.kind == SHAPE_SEGMENT);
      EXPECT_EQ(GetFigureLineCount(), lines);
    });
    EXPECT_TRUE(shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineFigureValues, ::testing::ValuesIn(figureCases()),
                         [](const auto& info) {
                           return "kind" + std::to_string(info.param.kind) + "_" + kFieldNames[info.param.field];
                         });

// ---- Clocks, 3D shapes and angle sectors ----------------------------------------------

TEST_F(TestFileValues, ClocksAreDrawnWhateverTheirNumbers) {
  // A clock has the same number of lines whatever its numbers, so a count that differs means that
  // part of it was dropped or drawn twice.
  for (Field field : {FIELD_X, FIELD_Y, FIELD_RADIUS})
    for (const FloatValue& v : kFloats) {
      SCOPED_TRACE(std::string(kFieldNames[field]) + " " + v.name);
      QuestionObject o = object(kObjectClock, 0);
      setField(o, field, v.value);
      EXPECT_TRUE(Run(WithObject(o), [] {
        EXPECT_EQ(AreBoardFiguresShown(), 1);
        EXPECT_EQ(GetFigureLineCount(), CLOCK_FIGURE_LINES);
      }));
    }
  // Pointers to members let one loop put the extreme values into each whole-number field in turn.
  // Each round starts from a fresh clock, so only one field is extreme at a time.
  for (int32_t QuestionObject::*field : {&QuestionObject::clockSecondsHand, &QuestionObject::clockSeconds,
                                         &QuestionObject::clockMinutes, &QuestionObject::clockHours})
    for (int v : kInts) {
      SCOPED_TRACE(v);
      QuestionObject o = object(kObjectClock, 0);
      o.*field = v;
      EXPECT_TRUE(Run(WithObject(o), [] { EXPECT_EQ(GetFigureLineCount(), CLOCK_FIGURE_LINES); }));
    }
}

TEST_F(TestFileValues, ShapesStandWhereverTheyArePut) {
  for (int type = SHAPE_CYLINDER; type <= SHAPE_SQUARE_PYRAMID; ++type)
    for (Field field : {FIELD_X, FIELD_Y})
      for (const FloatValue& v : kFloats) {
        SCOPED_TRACE(std::to_string(type) + " " + kFieldNames[field] + " " + v.name);
        QuestionObject o = object(kObjectShape, type);
        setField(o, field, v.value);
        EXPECT_TRUE(Run(WithObject(o), [&] {
          EXPECT_EQ(AreQuestionShapesShown(), 1);
          // The flags start at the cylinder, so a shape's slot is its type less SHAPE_CYLINDER.
          // Even a NaN position must leave the shape marked as shown.
          EXPECT_EQ(g_shapeShown[type - SHAPE_CYLINDER], 1);
        }));
      }
}

TEST_F(TestFileValues, SectorsTakeTheirRangesRules) {
  struct Expected {
    int start, end;
  };
  // Per special value, in kFloats' order. A fraction beyond a turn, or one below a degree,
  // is a full turn by the sector range's rule.
  const struct {
    int      mode;
    Field    field;
    // Mode 2 divides b by c: 1e38 over 4 is beyond a turn and 1 over 1e38 is below a degree, so
    // both give 0 to 360, while its other special values give 0 to 180. In mode 3 a bad start
    // becomes 0 and a bad end 180. A denormal end becomes 0, and 30 to 0 is put in order as 0 to
    // 30, but the negative denormal counts as bad.
    Expected byValue[7];
  } cases[] = {
      {2, FIELD_B, {{0, 180}, {0, 180}, {0, 180}, {0, 360}, {0, 180}, {0, 180}, {0, 180}}},
      {2, FIELD_C, {{0, 180}, {0, 180}, {0, 180}, {0, 360}, {0, 180}, {0, 180}, {0, 180}}},
      {2, FIELD_X, {{0, 90}, {0, 90}, {0, 90}, {0, 90}, {0, 90}, {0, 90}, {0, 90}}},
      {2, FIELD_A, {{0, 90}, {0, 90}, {0, 90}, {0, 90}, {0, 90}, {0, 90}, {0, 90}}},
      {3, FIELD_B, {{0, 120}, {0, 120}, {0, 120}, {0, 120}, {0, 120}, {0, 120}, {0, 120}}},
      {3, FIELD_C, {{30, 180}, {30, 180}, {30, 180}, {30, 180}, {30, 180}, {0, 30}, {30, 180}}},
      {3, FIELD_Y, {{30, 120}, {30, 120}, {30, 120}, {30, 120}, {30, 120}, {30, 120}, {30, 120}}},
      {3, FIELD_A, {{30, 120}, {30, 120}, {30, 120}, {30, 120}, {30, 120}, {30, 120}, {30, 120}}},
  };
  // Rows where the field is a position or parameter a expect the default sector for each value, 0
  // to 90 in mode 2 and 30 to 120 in mode 3, which shows that the field has no effect on the
  // angles.
  for (const auto& c : cases)
    for (int v = 0; v < static_cast<int>(std::size(kFloats)); ++v) {
      SCOPED_TRACE("mode " + std::to_string(c.mode) + " " + kFieldNames[c.field] + " " + kFloats[v].name);
      QuestionObject o = object(kObjectSector, c.mode);
      setField(o, c.field, kFloats[v].value);
      EXPECT_TRUE(Run(WithObject(o), [&] {
        EXPECT_EQ(AreAngleSectorsShown(), 1);
        EXPECT_EQ(GetAngleSectorStart(0), c.byValue[v].start);
        EXPECT_EQ(GetAngleSectorEnd(0), c.byValue[v].end);
      }));
    }
}

TEST_F(TestFileValues, ObjectWordsOutOfRangeShowNoObject) {
  for (int v : kInts) {
    SCOPED_TRACE(v);
    for (int kind : {kObjectLineFigure, kObjectClock, kObjectShape, kObjectSector}) {
      QuestionObject o = object(kind, kind == kObjectShape ? SHAPE_CUBE : kind == kObjectSector ? 2 : SHAPE_SQUARE);
      QuestionObject odd = o;
      // INT_MIN and INT_MAX are not zero, yet the object must stay off: enabled is not read as
      // true for any non-zero word.
      odd.enabled = v;
      EXPECT_TRUE(Run(WithObject(odd), [] {
        EXPECT_EQ(AreBoardFiguresShown() + AreQuestionShapesShown() + AreAngleSectorsShown(), 0);
      }));
      // Copied afresh from the good object before each change, so that one wrong word is tested at
      // a time.
      odd = o;
      odd.kind = v;
      EXPECT_TRUE(Run(WithObject(odd), [] {
        EXPECT_EQ(AreBoardFiguresShown() + AreQuestionShapesShown() + AreAngleSectorsShown(), 0);
      }));
      odd = o;
      odd.subtype = v;
      // A line figure or clock that cannot be drawn takes the question's figures with it
      // (only its figures: the question itself is shown); shapes and sectors are skipped.
      EXPECT_TRUE(Run(WithObject(odd), [&] {
        EXPECT_EQ(AreQuestionShapesShown(), 0);
        EXPECT_EQ(AreAngleSectorsShown(), 0);
        if (kind == kObjectLineFigure) {
          EXPECT_EQ(AreBoardFiguresShown(), 0);
        }
      }));
    }
  }
}

// ---- The question's own words ---------------------------------------------------------

TEST_F(TestFileValues, GridSpansOfAnyValueDrawFiniteRules) {
  for (int span = 0; span < GRID_SPAN_COUNT * 2; ++span)
    for (int v : kInts) {
      SCOPED_TRACE("span word " + std::to_string(span) + " = " + std::to_string(v));
      QuestionRecord q = SumQuestion(2, 3);
      q.hasGridSpans = 1;
      // Each span is two words, and this gives the second one a sound value: 15 for the first
      // eleven spans, 10 for the rest. It must come before the next line, which spoils a single
      // word and would otherwise be overwritten.
      for (int s = 0; s < GRID_SPAN_COUNT; ++s) q.gridSpans[2 * s + 1] = s < 11 ? 15 : 10;
      q.gridSpans[span] = v;
      EXPECT_TRUE(Run(q, [] {
        EXPECT_EQ(GetGridStyle(), 1);
        // ASSERT returns from this lambda only, so after a failure Run still answers the question
        // and leaves the board idle for the next value.
        for (const D3DVERTEX& p : g_gridLineVertices.rows) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        for (const D3DVERTEX& p : g_gridLineVertices.columns) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      }));
    }
}

// Column words lead to a refusal only on a right-to-left line that takes an answer. On a
// left-to-right main line, a text line or a hidden line the question is shown, and Run then checks
// that the fields still lie on the board.
TEST_F(TestFileValues, LineWordsOutOfRange) {
  const struct {
    const char*                          name;
    std::function<void(QuestionRecord&, int)> change;
    bool                                 shown;
  } cases[] = {
      {"main line's first column", [](QuestionRecord& q, int v) { q.fieldFirstColumn[4] = v; }, true},
      {"main line's last column", [](QuestionRecord& q, int v) { q.fieldLastColumn[4] = v; }, true},
      {"right-to-left main line's first column",
       [](QuestionRecord& q, int v) {
         q.lineDirection[4] = 0;
         q.fieldFirstColumn[4] = v;
       },
       false},
      {"right-to-left main line's last column",
       [](QuestionRecord& q, int v) {
         q.lineDirection[4] = 0;
         q.fieldLastColumn[4] = v;
       },
       false},
      {"right-to-left extra answer line's column",
       [](QuestionRecord& q, int v) {
         q.lineRole[6] = LINE_ROLE_EXTRA_ANSWER;
         q.lineDirection[6] = 0;
         // A sound first column, so the last column is the only word out of range.
         q.fieldFirstColumn[6] = 3;
         q.fieldLastColumn[6] = v;
       },
       false},
      {"right-to-left text line's columns",
       [](QuestionRecord& q, int v) {
         q.lineDirection[1] = 0;
         q.fieldFirstColumn[1] = v;
         q.fieldLastColumn[1] = v;
       },
       true},
      {"right-to-left hidden line's columns",
       [](QuestionRecord& q, int v) {
         q.lineRole[8] = LINE_ROLE_HIDDEN;
         q.lineDirection[8] = 0;
         // Swaps INT_MIN and INT_MAX without overflow, which plain negation of INT_MIN would not
         // manage: -1 - INT_MIN is INT_MAX.
         q.fieldFirstColumn[8] = -1 - v;  // the other end of the int range
         q.fieldLastColumn[8] = v;
       },
       true},
      {"small-digit corner", [](QuestionRecord& q, int v) { q.smallDigitCorner[2] = v; }, false},
      {"direction", [](QuestionRecord& q, int v) { q.lineDirection[2] = v; }, false},
      {"role", [](QuestionRecord& q, int v) { q.lineRole[2] = v; }, false},
      {"sound", [](QuestionRecord& q, int v) { q.soundId = v; }, true},
      {"custom sound number",
       [](QuestionRecord& q, int v) {
         q.soundId = 1;
         q.customSoundNumber = v;
       },
       true},
      {"grid spans flag", [](QuestionRecord& q, int v) { q.hasGridSpans = v; }, true},
  };
  for (const auto& c : cases)
    for (int v : kInts) {
      SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(v));
      QuestionRecord q = SumQuestion(2, 3);
      c.change(q, v);
      EXPECT_EQ(Run(q), c.shown);
    }
}

TEST_F(TestFileValues, QuestionCountsOutOfRangeAreABadHeader) {
  for (int v : kInts) {
    SCOPED_TRACE(v);
    // The header claims v questions but one record follows. INT_MAX would also fit the message
    // about too few questions, so the header message shows that the count's range is judged first,
    // before it is used to read records.
    WriteTest(1, enginetest::FileBytes(v, {SumQuestion(2, 3)}));
    EXPECT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_ERROR);
    EXPECT_EQ(Line(1), "HEADER FILE    ");
    g_board->ResetTest();
  }
}

}  // namespace
