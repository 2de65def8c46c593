// Lesson 6 run in the room: the digits of 23+24 flown into their columns, the carry of
// 18+37 as a small digit that comes and goes, 32+44+22, the memory sums on the working
// line, the clips of a chain in order, the chain on to lesson 7, and a picture of the carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/d3d/d3d_layer.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/board/board.h"
#include "sumroom/shell/mode_entries.h"
#include "tests/lessons/lesson_run.h"

namespace {

using lessontest::Expected;
using lessontest::LessonRun;

constexpr const char* TU = "        TU     ";

class UsingColumns : public LessonRun {
 protected:
  std::map<int, std::string> carryFirst, carryLast;  // small-digit line 3 by step
  std::map<int, int> carryShownLast;                  // its flag after each step's last tick

  void Run() {
    RunLesson(LESSON_USING_COLUMNS, StartLessonUsingColumns, 400000, [&] {
      const int s = GetScriptStep();
      // The small-digit refresh turns what it shows nothing for into NULs.
      std::string carry(g_lessonSmallDigitText[3], 15);
      std::replace(carry.begin(), carry.end(), '\0', ' ');
      if (!carryFirst.count(s)) carryFirst[s] = carry;
      carryLast[s] = carry;
      carryShownLast[s] = g_board->smallDigitLineFlags[3];
    });
  }
};

TEST_F(UsingColumns, ColumnsCarryThreeNumbersAndMemoryBoards) {
  WriteEveryClip();
  Run();
  ExpectBoards({
      {1, {{0, "USING COLUMNS ~"}}},
      {14, {{1, TU}, {6, "   23+24=?     "}}},
      // The flights have put 23 and 24+ in the columns and the '+' has blanked line 6.
      {19, {{1, TU}, {2, "        23     "}, {3, "        24+    "}}},
      {34, {{1, TU}, {2, "        18     "}, {3, "        37+    "}}},
      {56, {{1, TU}, {2, "        32     "}, {3, "        44     "}, {4, "        22+    "}}},
      {81, {}},
  });
  ExpectLastBoards({
      {25, {{1, TU}, {2, "        23     "}, {3, "        24+    "}, {4, "        47     "}}},
      {37, {{1, TU}, {2, "        18     "}, {3, "        37+    "}, {4, "         ?     "},
            {7, "  8+7=15       "}}},
      {45, {{1, TU}, {2, "        18     "}, {3, "        37+    "}, {4, "        55     "},
            {7, "  1+3+1=5      "}}},
      {65, {{1, TU}, {2, "        32     "}, {3, "        44     "}, {4, "        22+    "},
            {5, "        98     "}, {7, "  3+4+2=9      "}}},
      {87, {{3, "  5+7+6=?      "}, {5, "   MEMORY      "}, {7, "    5+7=12     "}}},
      {92, {{3, "  5+7+6=?      "}, {5, "   MEMORY      "}, {7, "   12+6=18     "}}},
      {93, {{3, "  5+7+6=18     "}, {5, "   MEMORY      "}}},
      {113, {{3, "  8+2+4=14     "}, {5, "   MEMORY      "}}},
      {130, {{3, "  3+9+8=20     "}, {5, "   MEMORY      "}}},
      {146, {{3, "  9+7+6=22     "}, {5, "   MEMORY      "}}},
      {156, {}},
  });
  // The carry: blank until step 39's window, a '1' under the tens of 37 from then on, shown
  // while line 3's small digits are switched on, and gone once step 47's deadline passed.
  const std::string blank(15, ' '), carried = "        1      ";
  EXPECT_EQ(carryFirst[34], blank);
  EXPECT_EQ(carryFirst[39], blank);
  EXPECT_EQ(carryLast[39], carried);
  EXPECT_EQ(carryShownLast[39], 1);
  EXPECT_EQ(carryFirst[47], carried);
  EXPECT_EQ(carryLast[47], carried);
  EXPECT_EQ(carryFirst[56], blank);
  EXPECT_EQ(carryShownLast[56], 0);
  EXPECT_EQ(g_smallDigitCorner[3], 2);  // drawn at the cell's lower left
  // Steps 13 to 15: the chains' clips follow one another, then the cue step's learn clip.
  std::vector<std::string> clips = ClipsPlayed();
  const auto from = std::find(clips.begin(), clips.end(), "g858");
  ASSERT_NE(from, clips.end());
  const std::vector<std::string> want = {"g858", "g212", "g23", "g223", "g24", "l3626"};
  EXPECT_EQ(std::vector<std::string>(from, from + static_cast<long>(want.size())), want);
  for (int s : {4, 29, 33, 49, 55, 70, 79, 97, 103, 115, 119, 132, 135, 148, 151}) EXPECT_FALSE(Ran(s)) << s;
  EXPECT_EQ(GetLessonNumber(), LESSON_HELPFUL_TIPS);
}

// The carry through the gl renderer, from the learn view: 18 + 37 with the small '1' at
// the lower left of cell (3, 8) and the '5' of the units in place.
TEST_F(UsingColumns, PictureOfTheCarry) {
  seam::d3d::UseGlRenderer();
  EnterRoom();
  SetInteractionMode(MODE_LEARN);
  EnterLearnMode(LESSON_USING_COLUMNS);  // also hides the text panel the loading left up
  ASSERT_TRUE(UndrawnFramesUntil([] { return g_lessonActive == 1; }, 10000));
  ASSERT_TRUE(UndrawnFramesUntil([] { return GetScriptStep() == 40; }, 200000));
  UndrawnFramesUntil([] { return false; }, 1000);
  Frame();
  ASSERT_EQ(g_lessonSmallDigitText[3][8], '1');
  const std::string dir = std::string(SUMROOM_BINARY_DIR) + "/lesson_shots";
  std::filesystem::create_directories(dir);
  const std::string name = dir + "/lesson6_carry.png";
  EXPECT_TRUE(platform::d3d::SaveScreenshot(name));
  EXPECT_GT(std::filesystem::file_size(name), 20000u);
}

}  // namespace
