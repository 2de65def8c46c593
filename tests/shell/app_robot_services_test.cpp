// The degree table and the robot's action word, as start-up and the tour events use them.
#include <gtest/gtest.h>

#include "sumroom/robot/degree_table.h"
#include "sumroom/robot/robot_action.h"

namespace {

TEST(AppDegreeTable, HoldsEveryWholeDegreeInRadians) {
  // Filling the table with -1 first means that a value left by an earlier run can't pass. An entry
  // the builder skipped would stay at -1 and break the rising check at the end.
  for (float& v : g_degToRad) v = -1.0f;
  BuildDegreeTable();
  EXPECT_EQ(g_degToRad[0], 0.0f);
  EXPECT_FLOAT_EQ(g_degToRad[12], 0.20943951f);
  EXPECT_FLOAT_EQ(g_degToRad[45], 0.78539816f);
  EXPECT_FLOAT_EQ(g_degToRad[180], 3.14159265f);
  EXPECT_FLOAT_EQ(g_degToRad[360], 6.28318531f);
  for (int i = 1; i < DEGREE_TABLE_SIZE; ++i) EXPECT_GT(g_degToRad[i], g_degToRad[i - 1]) << i;
}

TEST(AppRobotAction, BusyWordTakesOnlyForcedRequestsAndZero) {
  struct Case { unsigned before, request; int force; unsigned after; };
  // While action 29 runs, a plain request for 26 leaves 29, and only a forced one replaces it. A
  // request for 0 clears the word without force.
  const Case cases[] = {
      {29, 26, 0, 29}, {29, 26, 1, 26}, {29, 0, 0, 0}, {0, 5, 0, 5}, {0, 60, 1, 60}, {4, 4, 0, 4},
  };
  for (const Case& c : cases) {
    g_robotAction = c.before;
    RequestRobotAction(c.request, c.force);
    EXPECT_EQ(GetRobotAction(), c.after) << c.before << " <- " << c.request << " force " << c.force;
  }
  // No fixture resets the globals here.
  g_robotAction = 0;
}

}  // namespace
