// Lesson 5 run in the room: the menu's routes by key, both tables filled digit by digit by
// the flights, the clips of a drilled sum in order, and the chain on to lesson 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sumroom/board/grid_lines.h"
#include "tests/lessons/lesson_run.h"

namespace {

using lessontest::Expected;
using lessontest::LessonRun;

constexpr int MENU_STEP = 8;

class AddingTo20 : public LessonRun {
 protected:
  // Runs lesson 5, posting key (when not -1) once the menu awaits keys, after first posting
  // each of the unlisted codes.
  void Run(int key, std::vector<int> unlisted = {}) {
    RunLesson(LESSON_ADDING_TO_20, StartLessonAddingTo20, 400000, [&] {
      if (GetScriptStep() != MENU_STEP || IsScriptKeyAwaited() != 1) return;
      if (!unlisted.empty()) {
        PostScriptKey(unlisted.front());
        unlisted.erase(unlisted.begin());
        return;
      }
      if (key >= 0 && !keyPosted) {
        PostScriptKey(key);
        keyPosted = true;
      }
    });
  }
  bool keyPosted = false;
};

// Lines 6..9 of the easy table and 3..9 of the harder table once every sum is in.
const char* const kEasyFull[4] = {"1 6 7 8 91011  ", "2 7 8 9101112  ", "3 8 910111213  ", "4 91011121314  "};
const char* const kHarderFull[7] = {" 4 91011121314 ", " 5101112131415 ", " 6111213141516 ", " 7121314151617 ",
                                    " 8131415161718 ", " 9141516171819 ", "10151617181920 "};
const char* const kHalf[8] = {" + 5 6 7 8 910 ", " 4 91011121314 ", " 5101112    15 ", " 61112  1415   ",
                              " 712        17 ", " 8  14  16     ", " 9  15    18   ", "1015  17       "};

TEST_F(AddingTo20, WithNoKeyTheIntroductionAndBothTablesRunAndTheLessonChainsOn) {
  Run(-1);
  const char* easyHead = "+ 5 6 7 8 910  ";
  ExpectBoards({
      {2, {{0, "  LETS ADD UP  "}, {1, "     TO 20     "}}},
      {7, {{0, "ADDITION TABLES"}, {1, "PRESS KEY      "}, {2, "1 INTRODUCTION "}, {4, "4 EASY TABLE   "},
           {6, "6 HARDER TABLE "}, {8, "8 HARDER TABLE "}, {9, "START IN MIDDLE"}}},
      {9, {{5, easyHead}, {6, "1              "}, {7, "2              "}, {8, "3              "},
           {9, "4              "}}},
      // The first sum's first stage, the table still empty.
      {22, {{1, "   1           "}, {5, easyHead}, {6, "1              "}, {7, "2              "},
            {8, "3              "}, {9, "4              "}}},
      {23, {{1, "   1+ 5=       "}, {5, easyHead}, {6, "1              "}, {7, "2              "},
            {8, "3              "}, {9, "4              "}}},
      {76, {}},
  });
  // After the last easy sum, and after the first sixteen and all thirty-six harder sums.
  Expected easyDone{69, {{1, "   4+10=14     "}, {5, easyHead}}};
  for (int r = 0; r < 4; ++r) easyDone.lines.push_back({6 + r, kEasyFull[r]});
  Expected half{115, {{0, "    8+ 8=16    "}}};
  for (int r = 0; r < 8; ++r) half.lines.push_back({2 + r, kHalf[r]});
  Expected harderDone{159, {{0, "   10+10=20    "}, {2, " + 5 6 7 8 910 "}}};
  for (int r = 0; r < 7; ++r) harderDone.lines.push_back({3 + r, kHarderFull[r]});
  ExpectLastBoards({easyDone, half, harderDone, {190, {}}});
  // The route: the introduction, then every drill step; the key-8 steps and the gaps never run.
  for (int s : {9, 16, 21, 69, 76, 82, 95, 115, 120, 159, 188, 192}) EXPECT_TRUE(Ran(s)) << s;
  for (int s : {4, 18, 71, 79, 117, 118, 119, 161, 187, 194}) EXPECT_FALSE(Ran(s)) << s;
  // Without a key the menu waits its 2000 ms, then the introduction follows.
  EXPECT_GE(startMs[9] - startMs[8], 2000u);
  EXPECT_LE(startMs[9] - startMs[8], 2000u + 3 * scriptstest::FRAME_MS);
  // The chain: lesson 6 is selected and its flight is under way.
  EXPECT_EQ(GetLessonNumber(), LESSON_USING_COLUMNS);
  EXPECT_EQ(GetInteractionMode(), MODE_LEARN);
}

TEST_F(AddingTo20, KeyEightStartsTheHarderTableHalfFilledAndFliesTheTensOfTenPlusEight) {
  WriteEveryClip();
  std::string line0;
  char tensCell = 0, unitsCell = 0;
  std::string line0Back;
  int landedTick = -1, writtenTick = -1, ticks = 0;
  RunLesson(LESSON_ADDING_TO_20, StartLessonAddingTo20, 400000, [&] {
    const int s = GetScriptStep();
    if (s == MENU_STEP && IsScriptKeyAwaited() == 1 && !keyPosted) {
      PostScriptKey(8);
      keyPosted = true;
    }
    if (s == 121) {
      ++ticks;
      if (landedTick < 0 && g_lessonText[9][8] == '1') {
        landedTick = ticks;
        unitsCell = g_lessonText[9][9];
        line0.assign(g_lessonText[0], 15);
      }
      if (landedTick > 0 && tensCell == 0 && g_lessonText[9][9] == '8') {
        tensCell = g_lessonText[9][8];
        writtenTick = ticks;
        line0Back.assign(g_lessonText[0], 15);
      }
    }
  });
  Expected shown{118, {}};
  for (int r = 0; r < 8; ++r) shown.lines.push_back({2 + r, kHalf[r]});
  ExpectBoards({{117, {}}, shown});
  for (int s : {9, 21, 22, 69, 76, 83, 115}) EXPECT_FALSE(Ran(s)) << s;
  // 10 + 8: the landing moves the '1' from (0, 9) to (9, 8); on the next tick the sum line
  // gets its digit back and the units '8' is written at (9, 9).
  EXPECT_GT(landedTick, 0);
  EXPECT_EQ(unitsCell, ' ');
  EXPECT_EQ(line0, "   10+ 8= 8    ");
  EXPECT_EQ(writtenTick, landedTick + 1);
  EXPECT_EQ(tensCell, '1');
  EXPECT_EQ(line0Back, "   10+ 8=18    ");
  Expected after{121, {{0, "   10+ 8=18    "}}};
  for (int r = 0; r < 8; ++r) after.lines.push_back({2 + r, kHalf[r]});
  after.lines[8].second = "1015  1718     ";
  ExpectLastBoards({after});
  // The clips from the menu on: the half-filled table's two clips, then 10 + 8 said part by part.
  std::vector<std::string> clips = ClipsPlayed();
  const auto from = std::find(clips.begin(), clips.end(), "l3544");
  ASSERT_NE(from, clips.end());
  const std::vector<std::string> want = {"l3544", "l3534", "l3536", "g10", "g223", "g8", "g215", "g18", "g8"};
  EXPECT_EQ(std::vector<std::string>(from, from + static_cast<long>(want.size())), want);
}

TEST_F(AddingTo20, KeyFourSkipsTheIntroductionAndUnlistedKeysChangeNothing) {
  Run(4, {2, SCRIPT_KEY_Y, SCRIPT_KEY_N, SCRIPT_KEY_MINUS});
  EXPECT_TRUE(Ran(21));
  EXPECT_TRUE(Ran(22));
  for (int s : {9, 10, 16}) EXPECT_FALSE(Ran(s)) << s;
  ExpectBoards({{22, {{1, "   1           "}, {5, "+ 5 6 7 8 910  "}, {6, "1              "},
                      {7, "2              "}, {8, "3              "}, {9, "4              "}}}});
}

TEST_F(AddingTo20, KeySixGoesStraightToTheHarderTable) {
  Run(6);
  EXPECT_TRUE(Ran(76));
  for (int s : {9, 21, 22, 69}) EXPECT_FALSE(Ran(s)) << s;
  ExpectBoards({{83, {{0, "    5          "}, {2, " + 5 6 7 8 910 "}, {3, " 4 91011121314 "},
                      {4, " 5             "}, {5, " 6             "}, {6, " 7             "},
                      {7, " 8             "}, {8, " 9             "}, {9, "10             "}}}});
}

}  // namespace
