// Board figures: lines and points per kind, the pool and slot limits, the clock face, and
// where the question's 3D shapes stand.
#include <cmath>

#include "engine_test_support.h"
#include "sumroom/board/board_figures.h"
#include "sumroom/room/clock.h"
#include "sumroom/room/question_shapes.h"
#include "sumroom/room/room_box.h"

namespace {

using enginetest::EngineTest;

// The centre defaults to (100, 200), and the expected coordinates below are worked out from it.
// What a, b and c measure depends on the kind: a circle takes a radius in a, an arc adds its two
// angles in degrees, a triangle its base length and two base angles in radians.
BoardFigure shape(int kind, float a, float b = 0, float c = 0, float x = 100, float y = 200) {
  BoardFigure f{};
  f.category = FIGURE_SHAPE;
  f.kind = kind;
  f.x = x;
  f.y = y;
  f.a = a;
  f.b = b;
  f.c = c;
  return f;
}

// The kind stays 0, since a clock is chosen by its category alone. The tests pass 100 in
// secondsHand to get a third hand with length and 0 to get an empty one.
BoardFigure clockFace(float radius, int secondsHand) {
  BoardFigure f{};
  f.category = FIGURE_CLOCK;
  f.x = 300;
  f.y = 300;
  f.radius = radius;
  f.secondsHand = secondsHand;
  return f;
}

float length(int line) {
  const D3DVECTOR& p = g_figurePoints[2 * line];
  const D3DVECTOR& q = g_figurePoints[2 * line + 1];
  return std::hypot(q.x - p.x, q.y - p.y);
}

using BoardFigures = EngineTest;

TEST_F(BoardFigures, LineCountsPerKind) {
  const struct {
    int kind;
    int lines;  // -1: refused
  } cases[] = {{0, -1}, {1, -1}, {2, -1}, {3, -1}, {4, 1},  {5, 1},  {6, 2},   {7, 3},   {8, 3},   {9, 4},
               {10, 4}, {11, 4}, {12, 4}, {13, 4}, {14, 4}, {15, 5}, {16, 6},  {17, 7},  {18, 8},  {19, 360},
               {20, 360}, {21, 180}, {22, 182}, {23, 181}, {24, -1}, {30, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case has to start from an empty pool. Otherwise the count would add up over the cases,
    // and the 360-line kinds would soon leave no room for the rest.
    HideBoardFigures();
    BoardFigure f = shape(c.kind, 40, 0.5f, 0.6f);
    // These three kinds take angles in degrees in b and c. The half turn from 0 to 180 gives one
    // line per degree, 180 in all, and kinds 22 and 23 add two and one more.
    if (c.kind >= 21 && c.kind <= 23) f.b = 0, f.c = 180;
    AddBoardFigure(&f);
    EXPECT_EQ(f.valid, c.lines > 0 ? 1 : 0);
    EXPECT_EQ(GetFigureLineCount(), c.lines > 0 ? c.lines : 0);
    if (c.lines > 0) {
      EXPECT_EQ(f.lineCount, c.lines);
    }
  }
  // Kind 9 was accepted above with 4 lines, so it is the category alone that gets this figure
  // refused.
  BoardFigure other = shape(9, 40);
  other.category = 3;
  AddBoardFigure(&other);
  EXPECT_EQ(other.valid, 0);
}

TEST_F(BoardFigures, FourCirclesFillThePoolAndAFifthFigureIsRefused) {
  for (int i = 0; i < 4; ++i) {
    BoardFigure f = shape(SHAPE_CIRCLE, 50, 0, 0, 100 + 10.0f * i);
    AddBoardFigure(&f);
    EXPECT_EQ(f.slot, i);
    EXPECT_EQ(f.firstLine, 360 * i);
  }
  EXPECT_EQ(GetFigureLineCount(), 1440);
  // Even a figure of a single line no longer fits after 4 x 360 = 1440 lines. The refusal shows in
  // valid 0 and lineCount -1, and the pool keeps its count.
  BoardFigure fifth = shape(SHAPE_HLINE, 10);
  AddBoardFigure(&fifth);
  EXPECT_EQ(fifth.valid, 0);
  EXPECT_EQ(fifth.lineCount, -1);
  EXPECT_EQ(GetFigureLineCount(), 1440);
  // A circle of radius 50: every point 50 from the centre.
  for (int k = 0; k < 720; ++k)
    ASSERT_NEAR(std::hypot(g_figurePoints[k].x - 100, g_figurePoints[k].y - 200), 50, 1e-3) << k;
  // Vertex 719 is the second end of the first circle's last line, 2 x 360 - 1.
  EXPECT_EQ(g_figureLineVertices[719].ny, 1.0f);
}

TEST_F(BoardFigures, ArcAcrossZeroGivesBackTheLinesItDoesNotNeed) {
  // From 350 through 0 to 20 is 20 - 350 + 360 = 30 degrees, at one line per degree.
  BoardFigure arc = shape(SHAPE_ARC, 60, 350, 20);
  AddBoardFigure(&arc);
  EXPECT_EQ(arc.lineCount, 30);
  EXPECT_EQ(GetFigureLineCount(), 30);
  // It starts at 350 degrees and its eleventh line starts at 0.
  EXPECT_NEAR(g_figurePoints[0].x, 100 + 60 * std::cos(350 * M_PI / 180), 1e-3);
  EXPECT_NEAR(g_figurePoints[20].x, 160, 1e-3);
  EXPECT_NEAR(g_figurePoints[20].y, 200, 1e-3);
  BoardFigure next = shape(SHAPE_HLINE, 10);
  AddBoardFigure(&next);
  EXPECT_EQ(next.firstLine, 30);  // the next figure follows the arc's own lines
}

// Angles that are out of range, or equal, are replaced and not refused. From -5 to 40 gives 90
// lines, not 45, and 30 to 30 gives a half turn. A start of 360 works like 0 when the end is 45,
// but 360 to 0 is a whole circle.
TEST_F(BoardFigures, ArcAngleCorrections) {
  const struct {
    float b, c;
    int   lines;
  } cases[] = {{-5, 40, 90}, {10, 400, 360}, {30, 30, 180}, {360, 0, 360}, {360, 45, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.b);
    HideBoardFigures();
    BoardFigure arc = shape(SHAPE_ARC, 60, c.b, c.c);
    AddBoardFigure(&arc);
    EXPECT_EQ(arc.lineCount, c.lines);
  }
}

TEST_F(BoardFigures, ClockOfRadiusThirtyIsDrawnAtForty) {
  StoreQuestionClockTime(0, 0, 0, 3);
  BoardFigure f = clockFace(30, 100);
  AddBoardFigure(&f);
  ASSERT_EQ(f.valid, 1);
  EXPECT_EQ(f.lineCount, CLOCK_FIGURE_LINES);
  EXPECT_EQ(GetFigureLineCount(), 71);
  // The raised radius is written back to the caller's figure as well as to the stored copy, so the
  // caller can read the size really drawn.
  EXPECT_EQ(f.radius, 40);
  EXPECT_EQ(g_boardFigures[0].radius, 40);
  EXPECT_NEAR(length(0), 20, 1e-3);
  EXPECT_NEAR(length(1), 30, 1e-3);
  EXPECT_NEAR(length(2), 25, 1e-3);
  // Twelve o'clock's tick from the rim plus 1 to plus 6, straight up.
  EXPECT_NEAR(g_figurePoints[6].x, 300, 1e-3);
  EXPECT_NEAR(g_figurePoints[6].y, 341, 1e-3);
  EXPECT_NEAR(g_figurePoints[7].y, 346, 1e-3);
  // The numeral 12: its "1" anchored 14 outside the rim, moved 10 left, stroke unit 1.
  EXPECT_NEAR(g_figurePoints[30].x, 290, 1e-3);
  EXPECT_NEAR(g_figurePoints[30].y, 354, 1e-3);
  EXPECT_NEAR(g_figurePoints[31].x, 294, 1e-3);
}

TEST_F(BoardFigures, DialSizeClassesByRadius) {
  // Twelve o'clock's tick runs from the rim plus the tick start to the rim plus the long tick.
  const struct {
    float radius, tickStart, longTick;
  } cases[] = {{60, 1, 6}, {60.5f, 2, 8}, {100, 2, 8}, {100.5f, 3, 10}, {1000, 3, 10}};
  // The limits 60 and 100 still belong to the smaller class. Radius 60.5 is already in the next
  // one, with a tick from 300 + 60.5 + 2 = 362.5 to 368.5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    HideBoardFigures();
    BoardFigure f = clockFace(c.radius, 100);
    AddBoardFigure(&f);
    ASSERT_EQ(f.valid, 1);
    EXPECT_FLOAT_EQ(g_figurePoints[6].y, 300 + c.radius + c.tickStart);
    EXPECT_FLOAT_EQ(g_figurePoints[7].y, 300 + c.radius + c.longTick);
  }
}

TEST_F(BoardFigures, ClockWithoutTheSecondsSettingHasAnEmptyThirdHand) {
  BoardFigure f = clockFace(50, 0);
  AddBoardFigure(&f);
  // The third hand keeps its line, points 4 and 5, but both ends fall together. The ticks after it
  // therefore still start at point 6.
  EXPECT_EQ(g_figurePoints[4].x, 0);
  EXPECT_EQ(g_figurePoints[5].y, 0);
  EXPECT_EQ(length(2), 0);
}

TEST_F(BoardFigures, TriangleApexNeverBelowOneDegreeAndNoneWithoutAnApex) {
  // Two right angles at the base would leave an apex of 0 degrees. One degree, 0.017453292
  // radians, is taken off b in the stored copy, and c stays as given.
  BoardFigure flat = shape(SHAPE_TRIANGLE, 100, 1.5707964f, 1.5707964f);
  AddBoardFigure(&flat);
  ASSERT_EQ(flat.valid, 1);
  EXPECT_NEAR(g_boardFigures[0].b, 1.5707964f - 0.017453292f, 1e-6);
  EXPECT_FLOAT_EQ(g_boardFigures[0].c, 1.5707964f);
  HideBoardFigures();
  // Base angles summing to 0: the sides are parallel and meet nowhere.
  BoardFigure none = shape(SHAPE_TRIANGLE, 100, 0.5f, -0.5f);
  AddBoardFigure(&none);
  EXPECT_EQ(none.valid, 0);
  // Point 3 is where a triangle's apex goes. Even for a refused figure it must not be left
  // infinite or NaN.
  EXPECT_TRUE(std::isfinite(g_figurePoints[3].x));
}

TEST_F(BoardFigures, AVeryFlatTriangleIsDrawnWithTheOtherFiguresOfItsQuestion) {
  // Base angles of 0.23 degrees each: the apex is 180 - 0.46 degrees, far from the one-degree
  // clamp, and lies over the middle of the base, 0.2 units above it.
  QuestionRecord q = enginetest::SumQuestion(3, 4);
  q.objects[0].kind = 1;
  q.objects[0].subtype = SHAPE_TRIANGLE;
  q.objects[0].x = 100;
  q.objects[0].y = -300;
  q.objects[0].parameter[0] = 100;
  q.objects[0].parameter[1] = q.objects[0].parameter[2] = 0.004f;
  q.objects[0].enabled = 1;
  q.objects[1] = q.objects[0];
  q.objects[1].subtype = SHAPE_SQUARE;
  WriteTest(1, {q});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(AreBoardFiguresShown(), 1);
  // Three lines for the triangle and four for the square. A refused triangle would have left the
  // question with no figures at all.
  EXPECT_EQ(GetFigureLineCount(), 3 + 4);
  EXPECT_FLOAT_EQ(g_boardFigures[0].b, 0.004f);  // no angle was made smaller
  const D3DVECTOR& apex = g_figurePoints[3];
  // The base runs from x = 100 over a length of 100, so its middle is 150. The height is 50 x
  // tan(0.004), about 0.2.
  EXPECT_NEAR(apex.x, 150, 1e-2);
  EXPECT_NEAR(apex.y, -300 + 50 * std::tan(0.004), 1e-3);
}

TEST_F(BoardFigures, QuestionShapesArePulledTowardsTheMiddle) {
  g_board->AllocQuestions(1);
  QuestionObject& cone = g_board->questions[0]->objects[0];
  cone.kind = 4;
  cone.subtype = SHAPE_CONE;
  cone.enabled = 1;
  const D3DVECTOR box = GetRoomBoxPosition(ROOM_BOX_BOARD);
  // The middle is x = 345, where nothing moves. At 165 to its left the shape shifts 21 to the
  // right, and at 0 and 700 it shifts 42 inwards. The height offset of 28 does not depend on x.
  const struct {
    float x, pulledTo;
  } cases[] = {{0, 42}, {345 - 165, 345 - 165 + 21}, {345, 345}, {700, 700 - 42}};
  for (const auto& c : cases) {
    cone.x = c.x;
    ASSERT_EQ(g_board->ShowQuestionShapes(0), 1);
    EXPECT_NEAR(g_conePlacement.position.x, box.x + c.pulledTo, 1e-3) << c.x;
    EXPECT_NEAR(g_conePlacement.position.y, box.y + 28, 1e-3);
  }
}

TEST_F(BoardFigures, AQuestionFigureThatCannotBeAddedLeavesNoneShown) {
  QuestionRecord q = enginetest::SumQuestion(3, 4);
  q.objects[0] = {};
  q.objects[0].kind = 1;
  q.objects[0].subtype = SHAPE_SQUARE;
  q.objects[0].parameter[0] = 50;
  q.objects[0].enabled = 1;
  // The square could be drawn by itself. The second object's refusal must take it down too, so a
  // question shows its figures complete or not at all.
  q.objects[1] = q.objects[0];
  q.objects[1].subtype = 2;  // draws nothing
  WriteTest(1, {q});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(AreBoardFiguresShown(), 0);
  EXPECT_EQ(GetFigureLineCount(), 0);
}

TEST_F(BoardFigures, AClockAfterAShapeKeepsItsOwnTime) {
  QuestionRecord q = enginetest::SumQuestion(3, 4);
  q.objects[0].kind = 1;
  q.objects[0].subtype = SHAPE_SQUARE;
  q.objects[0].parameter[0] = 50;
  q.objects[0].enabled = 1;
  q.objects[1].kind = 2;
  q.objects[1].clockRadius = 50;
  q.objects[1].clockHours = 9;
  q.objects[1].enabled = 1;
  WriteTest(1, {q});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(AreBoardFiguresShown(), 1);
  EXPECT_EQ(GetFigureLineCount(), 4 + 71);
  EXPECT_EQ(g_figureClockFlag, 1);
  EXPECT_EQ(g_clockSetTimeMode, 1);
  // Times are filed under the object's index in the question, so this clock's time is in entry 1
  // although it is the only clock.
  EXPECT_EQ(g_questionClockTimes[1].hour, 9);
  // Nine o'clock: the hour hand points left.
  const D3DVECTOR& tip = g_figurePoints[2 * 4 + 1];
  EXPECT_LT(tip.x, q.objects[1].x - 20);
  g_board->ResetTest();
  EXPECT_EQ(AreBoardFiguresShown(), 0);
  EXPECT_EQ(g_figureClockFlag, 0);
}

}  // namespace

namespace {

// Mode 2 takes a fraction of the full circle: 1 of 4 is 0 to 90 degrees. Mode 3 takes two angles
// and puts them in rising order, so 120 and 30 become 30 to 120. An empty fraction, equal angles
// or angles out of range fall back to 0 to 180.
TEST_F(BoardFigures, AngleSectorsByFractionAndByAngles) {
  g_board->AllocQuestions(1);
  QuestionObject* o = g_board->questions[0]->objects;
  const struct {
    int   mode;
    float a, b;
    int   start, end;
  } cases[] = {{2, 1, 4, 0, 90}, {2, 0, 4, 0, 180}, {3, 120, 30, 30, 120}, {3, -5, 400, 0, 180}, {3, 50, 50, 0, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    o[0] = {};
    o[0].kind = 5;
    o[0].enabled = 1;
    o[0].subtype = c.mode;
    o[0].parameter[0] = 80;
    o[0].parameter[1] = c.a;
    o[0].parameter[2] = c.b;
    ASSERT_EQ(g_board->ShowQuestionSectors(0), 1);
    EXPECT_EQ(g_sectorStart[0], c.start);
    EXPECT_EQ(g_sectorEnd[0], c.end);
  }
  o[0].subtype = 7;  // an unknown mode stops the sectors there
  o[1] = o[0];
  o[1].subtype = 2;
  EXPECT_EQ(g_board->ShowQuestionSectors(0), 0);
}

TEST_F(BoardFigures, AMissingCustomSoundSilencesTheQuestion) {
  QuestionRecord q = enginetest::SumQuestion(3, 4);
  q.soundId = 1;
  // No wave for this number is put into the scratch folder. Loading must then clear soundId in the
  // question held in memory and must not trace a custom-sound request, while the test itself still
  // starts.
  q.customSoundNumber = 1801;
  WriteTest(1, {q});
  ASSERT_EQ(g_board->LoadTest(1, 0), TEST_LOAD_STARTED);
  EXPECT_EQ(g_board->questions[0]->soundId, 0);
  for (const std::string& line : seam::TraceOf("debug")) EXPECT_EQ(line.find("custom-sound"), std::string::npos);
}

}  // namespace
