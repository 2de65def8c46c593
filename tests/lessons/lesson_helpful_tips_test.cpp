// Lesson 7 run in the room: the pairs that make 10 and their walking ticks, the pair added
// first, the copy of 8+24 as 24+8 by flights, the numbers that make 12 and 14, the repeated
// clip after a forget, step 83 ending at its window, and the chain on to the first workout.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "tests/lessons/lesson_run.h"

namespace {

using lessontest::Expected;
using lessontest::LessonRun;

const char* const kPairs[9] = {" 9+1=10        ", " 8+2=10        ", " 7+3=10        ", " 6+4=10        ",
                               " 5+5=10        ", " 4+6=10        ", " 3+7=10        ", " 2+8=10        ",
                               " 1+9=10        "};

// Lines 1..9 of the pairs with ticks on the lines given.
Expected Pairs(int step, std::vector<int> ticked) {
  static std::deque<std::string> texts;  // keeps the ticked texts alive for the test
  Expected e{step, {}};
  for (int line = 1; line <= 9; ++line) {
    std::string t = kPairs[line - 1];
    if (std::find(ticked.begin(), ticked.end(), line) != ticked.end()) t[7] = ':';
    texts.push_back(t);
    e.lines.push_back({line, texts.back().c_str()});
  }
  return e;
}

class HelpfulTips : public LessonRun {};

TEST_F(HelpfulTips, TipsBoardsFromThePairsToTheFourteen) {
  WriteEveryClip();
  RunLesson(LESSON_HELPFUL_TIPS, StartLessonHelpfulTips, 400000, [] {});
  std::vector<Expected> first = {
      {7, {{0, "HINTS AND TIPS "}}},
      {20, {{0, "HINTS AND TIPS "}, {4, "    3+4+7=     "}, {5, "    [   [      "}}},
      {54, {{0, "HINTS AND TIPS "}, {4, "     8+24=     "}, {6, "      +        "}}},
      {69, {{0, "HINTS AND TIPS "}}},
      {95, {{0, "           +   "}, {2, "    +          "}, {4, "   +   14   +  "}, {7, "  +            "},
            {9, "           +   "}}},
  };
  // The pairs: plain, then 6+4 and 4+6 ticked; the ticks walk out to 9+1 and 1+9 and go.
  Expected p10 = Pairs(10, {});
  p10.lines.push_back({0, "HINTS AND TIPS "});
  first.push_back(p10);
  Expected p15 = Pairs(15, {});
  p15.lines.push_back({0, "HINTS AND TIPS "});
  first.push_back(p15);
  // The copy keeps the question whole; line 6 ends as 24+ 8=.
  first.push_back({55, {{0, "HINTS AND TIPS "}, {4, "     8+24=     "}, {6, "    24+ 8=     "}}});
  ExpectBoards(first);
  Expected p13 = Pairs(13, {4, 6}), p14 = Pairs(14, {1, 9});
  p13.lines.push_back({0, "HINTS AND TIPS "});
  p14.lines.push_back({0, "HINTS AND TIPS "});
  ExpectLastBoards({
      p13,
      p14,
      {24, {{0, "HINTS AND TIPS "}, {4, "    3+4+7=14   "}, {6, "   10+4  =     "}}},
      {34, {{0, "HINTS AND TIPS "}, {4, "    8+7+2=17   "}, {6, "   10+7  =     "}}},
      {46, {{0, "HINTS AND TIPS "}, {4, "   16+3+4=23   "}, {6, "   20+3  =     "}}},
      {56, {{0, "HINTS AND TIPS "}, {4, "     8+24=32   "}, {6, "    24+ 8=     "}}},
      {65, {{0, "HINTS AND TIPS "}, {4, "     7+18=25   "}, {6, "    18+ 7=     "}}},
      {80, {{0, " 11+ 1=12      "}, {1, " 10+ 2=12      "}, {2, "  9+ 3=12      "}, {3, "  8+ 4=12      "},
            {4, "  7+ 5=12      "}, {5, "  6+ 6=12      "}, {6, "  5+ 7=12      "}}},
      {87, {{0, " 11+ 1= 1+11=12"}, {1, " 10+ 2= 2+10=12"}, {2, "  9+ 3= 3+ 9=12"}, {3, "  8+ 4= 4+ 8=12"},
            {4, "  7+ 5= 5+ 7=12"}, {5, "  6+ 6=     =12"}}},
      {101, {{0, "          9+5  "}, {2, "   1+13        "}, {4, " 10+4  14  5+9 "}, {7, " 3+11          "},
             {9, "         12+2  "}}},
      {134, {}},
  });
  // Step 83 ends at its window, 1500 ms in, its clip having finished by then.
  EXPECT_GE(startMs[84] - startMs[83], 1500u);
  EXPECT_LE(startMs[84] - startMs[83], 1500u + 3 * scriptstest::FRAME_MS);
  // 3 + 7 = 10, then 10 + 4: the forget lets the 10 be said again.
  std::vector<std::string> clips = ClipsPlayed();
  const std::vector<std::string> want = {"g215", "g10", "g10", "g223", "g4", "g215", "g14"};
  const auto at = std::search(clips.begin(), clips.end(), want.begin(), want.end());
  EXPECT_NE(at, clips.end());
  for (int s : {4, 17, 26, 36, 49, 58, 90, 104, 124, 127, 133}) EXPECT_FALSE(Ran(s)) << s;
  EXPECT_EQ(GetLessonNumber(), LESSON_WORKOUT_1);
}

}  // namespace
