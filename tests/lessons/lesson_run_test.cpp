// The lessons run in the tutor's room under the virtual clock, every voice clip absent (each
// plays the default clip, one silent second): the board at the first tick of each step, byte for byte;
// lesson 1's timing; lesson 3's weights, labels and beam; lesson 4's flights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_text.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/robot/degree_table.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/room/scales.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/app_state.h"
#include "tests/lessons/lesson_run.h"

namespace {

using lessontest::Expected;
using lessontest::LessonRun;

TEST_F(LessonRun, ContentsShowsTheTopicThenTheMenuAndClearsBeforeTheSpin) {
  RunLesson(LESSON_CONTENTS, StartLessonContents, 120000);
  ExpectBoards({
      {2, {{0, "TOPIC 3     ~  "}}},
      {6, {{0, "TOPIC 3     ~  "}}},
      {7, {{0, "ADDITION       "}, {1, "1 CONTENTS     "}, {2, "2 INTRODUCTION "}, {3, "3 EQUALS SIGN  "},
           {4, "4 ADDING TO 4  "}, {5, "5 ADDING TO 20 "}, {6, "6 USING COLUMNS"}, {7, "7 HELPFUL TIPS "},
           {8, "8 WORKOUT 1    "}, {9, "9 WORKOUT 2    "}}},
      {41, {}},
  });
  // Every content step outlasts its one-second clip, so steps 7 to 18 take their durations,
  // 44.6 s, each next step starting a tick or two after the last one's deadline.
  ASSERT_TRUE(startMs.count(7) && startMs.count(41));
  const uint32_t took = startMs[41] - startMs[7];
  EXPECT_GE(took, 44600u);
  EXPECT_LE(took, 44600u + 13 * 2 * scriptstest::FRAME_MS);
  for (int skipped : {4, 5, 20, 40}) EXPECT_FALSE(boards.count(skipped)) << skipped;
}

TEST_F(LessonRun, IntroductionBuildsItsThreeSumsAndTheClosingBoards) {
  RunLesson(LESSON_INTRODUCTION, StartLessonIntroduction, 300000);
  const char* apart[] = {"  3    2       ", " ] ]   ]       ", "   ]  ]        "};
  const char* gathered[] = {"  3 +  2 =     ", "          ] ]  ", "           ]   ", "          ] ]  "};
  ExpectBoards({
      {6, {{1, apart[0]}, {4, apart[1]}, {6, apart[2]}}},
      {11, {{1, gathered[0]}, {4, gathered[1]}, {6, gathered[2]}, {7, gathered[3]}}},
      {19, {{1, "  3 +  2 =  5  "}, {4, gathered[1]}, {6, gathered[2]}, {7, gathered[3]}}},
      {38, {{1, "  2   4        "}, {4, " ]   ] ]       "}, {6, "  ]   ] ]      "}}},
      {41, {{1, "  2 + 4 =      "}, {4, " ]   ] ]       "}, {6, "  ]   ] ]      "}}},
      {49, {{1, "  2 + 4 = 6    "}, {4, " ]   ] ]       "}, {6, "  ]   ] ]      "}}},
      {62, {{1, "  5 + 3        "}, {4, " ]     ]       "}, {5, "  ]]   ]       "}, {7, " ]]   ]        "}}},
      {65, {{1, "  5 + 3 =      "}, {4, " ]     ]       "}, {5, "  ]]   ]       "}, {7, " ]]   ]        "}}},
      {75, {{1, "  5 + 3 = 8    "}, {4, " ]     ]       "}, {5, "  ]]   ]       "}, {7, " ]]   ]        "}}},
      {77, {{1, "  5 + 3 = 8    "}}},
      {78, {{1, "  5 + 3 = 8    "}, {3, "+ IS THE PLUS  "}, {4, "  SIGN         "}, {6, "IT LETS US KNOW"},
            {7, "WE MUST PERFORM"}, {8, "AN ADDITION    "}}},
      {80, {{1, "  5 + 3 = 8    "}, {3, "= IS THE EQUALS"}, {4, "  SIGN         "}, {6, "WE PUT OUR     "},
            {7, "ANSWER TO THE  "}, {8, "RIGHT OF THE   "}, {9, "EQUALS SIGN    "}}},
      {83, {}},
      {90, {}},
  });
}

const char* const kLeft[8] = {"1+1=2   3+1=   ", "1+2=3   3+2=   ", "1+3=4   3+3=   ", "1+4=5   3+4=   ",
                              "2+1=3   4+1=   ", "2+2=4   4+2=   ", "2+3=5   4+3=   ", "2+4=6   4+4=   "};
const char* const kBoth[8] = {"1+1=2   3+1=4  ", "1+2=3   3+2=5  ", "1+3=4   3+3=6  ", "1+4=5   3+4=7  ",
                              "2+1=3   4+1=5  ", "2+2=4   4+2=6  ", "2+3=5   4+3=7  ", "2+4=6   4+4=8  "};
const char* const kQuestions[8] = {"1+1=    3+1=   ", "1+2=    3+2=   ", "1+3=    3+3=   ", "1+4=    3+4=   ",
                                   "2+1=    4+1=   ", "2+2=    4+2=   ", "2+3=    4+3=   ", "2+4=    4+4=   "};

TEST_F(LessonRun, AddingTo4BoardsFromTheBlocksToTheWorkout) {
  int flightSteps[2] = {0, 0};
  RunLesson(LESSON_ADDING_TO_4, StartLessonAddingTo4, 400000, [&] {
    const int s = GetScriptStep();
    if (s == 11 || s == 12) ++flightSteps[s - 11];
  });
  EXPECT_GT(flightSteps[0], 0);
  EXPECT_GT(flightSteps[1], 0);
  std::vector<Expected> expected = {
      {7, {}},
      {8, {{5, "] +]] =]]] = 3 "}}},
      {9, {{1, "  49    +  35  "}, {2, "]]]]]]]   ]]]] "}, {3, " ]]]]]]   ]]]]]"}, {4, "]]]]]]    ]]]  "},
           {5, " ]]]]]] + ]]]] "}, {6, "]]] ]]]   ]]]]]"}, {7, "]]]]]]    ]]]]]"}, {8, " ] ]]]]   ]]]] "},
           {9, "]]]]]]]   ]]]]]"}}},
      // The tabs after the M are NULs once the board has been refreshed.
      {10, {{2, "           T   "}, {3, " M~~     ~     "}, {7, "         H     "}, {8, "   A           "}}},
      {13, {{3, "  ~~     ~     "}, {4, "    MATH       "}}},
      {14, {{3, " LEARN TO      "}, {4, " ADD UP TO 4   "}}},
      {24, {{2, kQuestions[0]}, {3, kQuestions[1]}, {4, kQuestions[2]}, {5, kQuestions[3]}, {6, kQuestions[4]},
            {7, kQuestions[5]}, {8, kQuestions[6]}, {9, kQuestions[7]}}},
      {79, {{4, "  3 + 4 =      "}}},
      {80, {{4, "  3 + 4 = 7    "}}},
      {82, {{6, "ADDITION       "}, {7, "  WORKOUT  1   "}, {9, "    EASY OPTION"}}},
      {121, {}},
  };
  // The drill: after the left column's answers (step 46) and both columns' (step 68).
  Expected left{46, {}}, both{68, {}};
  for (int r = 0; r < 8; ++r) {
    left.lines.push_back({r + 2, kLeft[r]});
    both.lines.push_back({r + 2, kBoth[r]});
  }
  expected.push_back(left);
  expected.push_back(both);
  Expected ticked = both;
  ticked.step = 69;
  ticked.lines[1].second = "1+2=3:  3+2=5  ";
  ticked.lines[4].second = "2+1=3:  4+1=5  ";
  expected.push_back(ticked);
  const char* pairs[9] = {"1+2=3: 2+1=3: ~", "1+3=4  3+1=4  ~", "1+4=5  4+1=5  ~", "2+3=5  3+2=5  ~",
                          "3+4=7  4+3=7  ~", "2+4=6  4+2=6  ~", "              ~", "1+1=2  2+2=4  ~",
                          "3+3=6  4+4=8  ~"};
  for (int step : {70, 71}) {
    Expected e{step, {}};
    for (int line = 1; line <= 9; ++line) e.lines.push_back({line, pairs[line - 1]});
    expected.push_back(e);
  }
  // When step 78 starts the ticks have walked down the pairs and off the table.
  Expected walked{78, {}};
  const char* plain[6] = {"1+2=3  2+1=3  ~", "1+3=4  3+1=4  ~", "1+4=5  4+1=5  ~", "2+3=5  3+2=5  ~",
                          "3+4=7  4+3=7  ~", "2+4=6  4+2=6  ~"};
  for (int line = 1; line <= 9; ++line) walked.lines.push_back({line, line <= 6 ? plain[line - 1] : pairs[line - 1]});
  expected.push_back(walked);
  ExpectBoards(expected);
}

// The label as the lesson leaves it, cut at its last non-blank character.
std::string LabelShown() {
  std::string s(g_balanceLabelText);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST_F(LessonRun, EqualsSignWeighsBothSumsWhileTheBeamTilts) {
  std::vector<std::string> landings;
  std::vector<int> tilts;
  std::string label;
  int weightZeroTicks = -1;
  D3DVECTOR weightZeroStart = {}, weightZeroLanded = {};
  int weightTick = 0;
  RunLesson(LESSON_EQUALS_SIGN, StartLessonEqualsSign, 300000, [&] {
    const int s = GetScriptStep();
    if (s == 15 && g_scriptStepStarted[15]) {
      if (weightTick == 0) weightZeroStart = g_weightPos[0];
      ++weightTick;
    }
    if (LabelShown() != label) {
      label = LabelShown();
      if (weightTick > 0 && weightZeroTicks < 0 && label == "3+2= +1=0") {
        weightZeroTicks = weightTick - 1;  // later ticks after the step's first
        weightZeroLanded = g_weightPos[0];
      }
      if ((s >= 15 && s <= 31) || (s >= 44 && s <= 58)) {
        landings.push_back(label);
        tilts.push_back(static_cast<int>(std::lround(GetScalesTilt() * 180.0 / 3.14159265358979)));
      }
    }
  });
  const std::vector<std::string> wantLabels = {
      "3+2= +1=0", "3+2= +2=0", "3+2= +3=0", "3+2= +4=0", "3+2=  5=0", "3+2=  5=1", "3+2=  5=2",
      "3+2=  5=3", "3+2=  5=4", "3+2=5 5=5", "1+2= +1=",  "1+2= +1=0", "1+2= +2=0", "1+2=  3=0",
      "1+2=  3=1", "1+2=  3=2", "1+2=  3=3"};
  // Start labels equal to the last landing label change nothing; step 46's adds the 0.
  EXPECT_EQ(landings, wantLabels);
  const std::vector<int> wantTilts = {-2, -4, -6, -8, -10, -8, -6, -4, -2, 0, -2, -2, -4, -6, -4, -2, 0};
  EXPECT_EQ(tilts, wantTilts);
  EXPECT_FLOAT_EQ(weightZeroStart.x, g_balanceTablePos.x - 240.0f);
  EXPECT_FLOAT_EQ(weightZeroStart.z, g_balanceTablePos.z + 140.0f);
  EXPECT_EQ(weightZeroTicks, 68);
  EXPECT_FLOAT_EQ(weightZeroLanded.x, g_scalesPos.x - 76.0f);
  EXPECT_FLOAT_EQ(weightZeroLanded.z, g_scalesPos.z);
  // What the lesson leaves: the label blank, twelve counters, none spinning, the pans empty.
  EXPECT_EQ(LabelShown(), "");
  EXPECT_EQ(GetCounterCount(), 12);
  EXPECT_EQ(GetActiveCounter(), COUNTER_NONE);
  EXPECT_EQ(g_leftPanCount + g_rightPanCount, 0);
}

}  // namespace
