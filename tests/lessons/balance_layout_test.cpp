// The balance scene's layout: weights of both sums, drop points, the pan floor and the label
// cells, against a table position and scales position set by the test.
#include <gtest/gtest.h>

#include "sumroom/board/board_globals.h"
#include "sumroom/lessons/balance_layout.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/room/room_globals.h"

namespace {

// Checks the layout functions that write weight, drop-point and label positions into shared
// globals. The fixture resets those globals and then sets a table and a scales position, which the
// layouts take as input. Tests call a layout function and compare the globals with absolute
// coordinates worked out for these two positions, so changing either constant means recalculating
// the tables below.
constexpr D3DVECTOR kTable = {1000.0f, 0.0f, 2000.0f};
constexpr D3DVECTOR kScales = {910.0f, 276.0f, 2220.0f};  // T + (-90, 276, 220)

class BalanceLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLessonGlobals();
    ResetBoardGlobals();
    g_balanceTablePos = kTable;
    g_scalesPos = kScales;
  }
};

// Compares with a few units of float rounding; the label and index serve only to identify a
// failing entry.
void ExpectVec(const D3DVECTOR& v, float x, float y, float z, const char* what, int k) {
  EXPECT_FLOAT_EQ(v.x, x) << what << " " << k;
  EXPECT_FLOAT_EQ(v.y, y) << what << " " << k;
  EXPECT_FLOAT_EQ(v.z, z) << what << " " << k;
}

struct WeightCase {
  int   arrangement, k;
  float x, y, z, turn;
};
// Rows mostly pin the ends of a run, which fixes its step. In sum 1, weights 5 to 12 rise from 276
// to 311, 5 a weight, and 13 to 19 go from 1130 to 860, 45 apart. Non-zero turns are 0.0132 times
// the index.
const WeightCase kWeights[] = {
    {1, 0, 760, 276, 2140, 0},      {1, 2, 668, 276, 2140, 0.0264f}, {1, 3, 885, 276, 2140, 0.0396f},
    {1, 4, 839, 276, 2140, 0.0528f}, {1, 5, 1100, 276, 2120, 0},     {1, 12, 1100, 311, 2120, 0},
    {1, 13, 1130, 500, 1560, 0},    {1, 19, 860, 500, 1560, 0},      {1, 20, 1130, 1276, 2300, 0},
    {1, 30, 710, 1276, 2300, 0},    {2, 0, 724, 276, 2140, 0},       {2, 1, 884, 276, 2140, 0.0132f},
    {2, 2, 838, 276, 2140, 0.0264f}, {2, 3, 1100, 276, 2120, 0},     {2, 11, 1100, 316, 2120, 0},
    {2, 12, 885, 500, 1560, 0},     {2, 30, 57, 500, 1560, 0},
};

TEST_F(BalanceLayout, WeightsOfBothSumsStandWhereTheLessonPutsThem) {
  for (int arrangement : {1, 2}) {
    LayOutBalanceWeights(arrangement);
    for (const WeightCase& c : kWeights) {
      if (c.arrangement != arrangement) continue;
      ExpectVec(g_weightPos[c.k], c.x, c.y, c.z, arrangement == 1 ? "sum 1 weight" : "sum 2 weight", c.k);
      ExpectVec(g_weightAngles[c.k], 0, c.turn, 0, "angles", c.k);
    }
    for (int k = 0; k < COUNTER_OBJECT_COUNT; ++k) ExpectVec(g_weightHome[k], g_weightPos[k].x, g_weightPos[k].y, g_weightPos[k].z, "home", k);
  }
}

TEST_F(BalanceLayout, FirstSumSetsDropPointsAndFloorWhichTheSecondKeeps) {
  LayOutBalanceWeights(1);
  // The drop points lie 76 either side of the scales' x, 910 - 76 = 834 and 910 + 76 = 986, and 88
  // above their y, 276 + 88 = 364.
  ExpectVec(g_leftPanDropPoint, 834, 364, 2220, "left drop", 0);
  ExpectVec(g_rightPanDropPoint, 986, 364, 2220, "right drop", 0);
  EXPECT_FLOAT_EQ(g_panBaseY, 364.0f);
  // Had the second layout used these zeros, the left drop point would move to (-76, 88, 0).
  g_scalesPos = {0.0f, 0.0f, 0.0f};  // a second sum must not read the scales again
  LayOutBalanceWeights(2);
  ExpectVec(g_leftPanDropPoint, 834, 364, 2220, "left drop", 0);
  ExpectVec(g_rightPanDropPoint, 986, 364, 2220, "right drop", 0);
  EXPECT_FLOAT_EQ(g_panBaseY, 364.0f);
}

TEST_F(BalanceLayout, AnUnknownArrangementChangesNothing) {
  LayOutBalanceWeights(1);
  // A marker no layout produces, so even a rewrite with the correct sum 1 values would show.
  g_weightPos[7] = {1, 2, 3};
  const D3DVECTOR drop = g_leftPanDropPoint;
  for (int bad : {0, 3, -1}) LayOutBalanceWeights(bad);
  ExpectVec(g_weightPos[7], 1, 2, 3, "weight", 7);
  ExpectVec(g_weightHome[0], 760, 276, 2140, "home", 0);
  ExpectVec(g_leftPanDropPoint, drop.x, drop.y, drop.z, "left drop", 0);
}

struct LabelCase {
  int   cell;
  float x, y, z, tilt;
};
// Cells 6 to 8 share the scales' z and stand at x 910 and 80 either side. Cell 5 is tilted a
// quarter turn about x.
const LabelCase kLabels[] = {
    {0, 725, 300, 2170, 0},  {1, 800, 300, 2170, 0},  {2, 855, 300, 2170, 0},
    {3, 910, 300, 2170, 0},  {4, 990, 300, 2170, 0},  {5, 800, 278, 2140, 1.5707964f},
    {6, 830, 424, 2220, 0},  {7, 910, 424, 2220, 0},  {8, 990, 424, 2220, 0},
    {9, 350, 444, 1720, 0},
};

TEST_F(BalanceLayout, LabelCellsStandAroundTheScalesAndTheRestAreParked) {
  // Non-zero angles beforehand make the zeros expected below prove that the layout writes angles
  // too, for parked cells as well.
  for (int k = 0; k < LESSON_CELL_COUNT; ++k) g_lessonCellAngles[k] = {0.5f, 0.5f, 0.5f};
  LayOutBalanceLabels();
  for (const LabelCase& c : kLabels) {
    ExpectVec(g_lessonCellPos[c.cell], c.x, c.y, c.z, "cell", c.cell);
    ExpectVec(g_lessonCellAngles[c.cell], c.tilt, 0, 0, "cell angles", c.cell);
  }
  for (int k = 10; k < LESSON_CELL_COUNT; ++k) {
    ExpectVec(g_lessonCellPos[k], 1050, 2000, 2110, "parked cell", k);
    ExpectVec(g_lessonCellAngles[k], 0, 0, 0, "parked angles", k);
  }
}

}  // namespace
