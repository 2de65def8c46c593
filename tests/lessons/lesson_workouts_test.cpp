// The workouts run in the room with the draws seeded by the test: the question asked and
// said, typed answers marked with a tick or a cross, the answer shown after a timeout, N
// back to the menu, Y to the end, the limits of questions and of menu passes, and a picture
// of a marked question.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/d3d/d3d_layer.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/lessons/sum_question.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/shell/settings.h"
#include "tests/lessons/lesson_run.h"

namespace {

using lessontest::LessonRun;

// Seeds whose first two draws give these questions.
constexpr uint32_t SEED_3_PLUS_4 = 49;  // easy drill of workout 1
constexpr uint32_t SEED_6_PLUS_9 = 7;   // hard drill of workout 1

std::string Line4() { return std::string(g_lessonText[4], 15); }
std::string Shown(std::string s) {
  std::replace(s.begin(), s.end(), '\0', '~');
  return s;
}

class Workout : public LessonRun {
 protected:
  // Frames of workout 1 (or 2); each frame, after the tick, `step` is told the step number
  // and whether this was that step's first tick.
  void Run(void (*start)(), int lesson, std::function<void(int step, bool entered)> step) {
    g_userSettings.answerSeconds = 2;
    int last = -1;
    RunLesson(lesson, start, 200000, [&] {
      const int s = GetScriptStep();
      const bool entered = s != last || (g_scriptStepStarted[s] && !wasStarted);
      wasStarted = g_scriptStepStarted[s] != 0;
      last = s;
      step(s, entered && g_scriptStepStarted[s]);
    });
  }
  bool wasStarted = false;
  static bool Awaiting(int s, int step) { return s == step && IsScriptKeyAwaited() == 1; }
};

TEST_F(Workout, EasyQuestionMarkedWrongThenRightThenNBackToTheMenuAndYToTheEnd) {
  WriteEveryClip();
  std::vector<std::string> lines;
  uint32_t answerTime = 0;
  int questions = 0, menuKeys = 0, typed = 0, nPosted = 0;
  std::string shown41, afterN;
  Run(StartTwoNumberWorkout, LESSON_WORKOUT_1, [&](int s, bool entered) {
    if (Awaiting(s, 12) && menuKeys == 0) {
      PostScriptKey(4);
      ++menuKeys;
    }
    if (s == 30 && entered) SeedSumRandom(SEED_3_PLUS_4);
    if (s == 40 && entered) {
      ++questions;
      if (questions == 1) answerTime = g_lessonStepClocks[LESSON_WORKOUT_1].deadline - timeGetTime();
      if (questions == 2) lines.push_back(Line4());
    }
    if (s == 40 && questions == 1 && g_scriptStepStarted[40]) {
      if (lines.empty() || lines.back() != Line4()) lines.push_back(Line4());
      if (IsScriptKeyAwaited() && GetScriptKey() == SCRIPT_KEY_NONE && typed < 2) PostScriptKey(typed++ == 0 ? 8 : 7);
    }
    if (s == 41 && entered && questions == 1) shown41 = Line4();
    if (s == 40 && questions == 2 && IsScriptKeyAwaited() && nPosted == 0) {
      PostScriptKeyN();
      nPosted = 1;
    }
    if (s == 11 && entered && questions == 2) afterN = Line4();
    if (Awaiting(s, 12) && questions == 2 && menuKeys == 1) {
      PostScriptKeyY();
      ++menuKeys;
    }
  });
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "      3+4=     ");
  EXPECT_EQ(lines[1], "      3+4=8;   ");
  EXPECT_EQ(lines[2], "      3+4=7:   ");
  EXPECT_EQ(answerTime, 2001u);  // two answer seconds and one ms per digit of the result
  EXPECT_EQ(Shown(shown41), "      3+4=7:~~ ");
  // The next question repeats neither number pair; N then shows the menu with its keys.
  EXPECT_NE(lines[3], lines[0]);
  EXPECT_EQ(questions, 2);
  ExpectBoards({{100, {{0, "ADDITION       "}, {1, "WORKOUT USING 2"}, {2, "NUMBERS        "},
                       {4, "1=INTRODUCTION "}, {5, "4=EASY WORKOUT "}, {6, "8=HARD WORKOUT "},
                       {8, "Y=KEY TO STOP  "}, {9, "N=KEY TO MENU  "}}}});
  EXPECT_EQ(afterN, "1=INTRODUCTION ");
  // 3 + 4: said number by number while the robot points at each, '=' as the answer is
  // awaited, then the answer.
  const std::vector<std::string> clips = ClipsPlayed(), want = {"g3", "g223", "g4", "g215", "g7"};
  EXPECT_NE(std::search(clips.begin(), clips.end(), want.begin(), want.end()), clips.end());
  EXPECT_EQ(clips.back(), "g861");
  for (int s : {100, 103, 104, 105}) EXPECT_TRUE(Ran(s)) << s;
  EXPECT_EQ(GetLessonNumber(), LESSON_WORKOUT_2);
}

struct HardCase {
  const char* name;
  std::vector<int> keys;            // typed in the answer step, one a tick
  std::vector<std::string> lines;   // line 4 as asked, then after each key that changes it
  const char* shown;                // line 4 as the answer-shown step starts ('~' a NUL)
};

class HardDrill : public Workout, public ::testing::WithParamInterface<HardCase> {};

TEST_P(HardDrill, SixPlusNine) {
  const HardCase& c = GetParam();
  std::vector<std::string> lines;
  std::string shown;
  int menu = 0, typed = 0, questions = 0;
  Run(StartTwoNumberWorkout, LESSON_WORKOUT_1, [&](int s, bool entered) {
    if (Awaiting(s, 12) && menu++ == 0) PostScriptKey(8);
    if (s == 60 && entered) SeedSumRandom(SEED_6_PLUS_9);
    if (s == 70 && entered) ++questions;
    // Step 70's line 4 after each tick, also after the tick on which it ended.
    const bool answering = (s == 70 && g_scriptStepStarted[70]) || (s == 71 && !g_scriptStepStarted[71]);
    if (answering && questions == 1 && (lines.empty() || lines.back() != Line4())) lines.push_back(Line4());
    if (s == 70 && questions == 1 && g_scriptStepStarted[70]) {
      if (IsScriptKeyAwaited() && GetScriptKey() == SCRIPT_KEY_NONE && typed < static_cast<int>(c.keys.size()))
        PostScriptKey(c.keys[static_cast<size_t>(typed++)]);
    }
    if (s == 71 && entered && questions == 1) shown = Line4();
    if (s == 70 && questions == 2 && IsScriptKeyAwaited()) PostScriptKeyY();
  });
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(Shown(shown), c.shown);
  EXPECT_FALSE(Ran(30));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HardDrill,
    ::testing::Values(
        HardCase{"RightDigitWrongDigitRightDigit", {1, 4, 5},
                 {"      6+9=     ", "      6+9=1    ", "      6+9=14;  ", "      6+9=15:  "}, "      6+9=15:~ "},
        HardCase{"TimedOutAfterTheWrongDigit", {1, 4}, {"      6+9=     ", "      6+9=1    ", "      6+9=14;  "}, "      6+9=15 ~ "},
        HardCase{"MinusShowsNoCross", {SCRIPT_KEY_MINUS}, {"      6+9=     ", "      6+9=-    "}, "      6+9=15 ~ "}),
    [](const ::testing::TestParamInfo<HardCase>& info) { return std::string(info.param.name); });

TEST_F(Workout, AfterTheQuestionLimitTheNextQuestionStepEndsTheWorkout) {
  int menu = 0, asked = 0;
  Run(StartTwoNumberWorkout, LESSON_WORKOUT_1, [&](int s, bool entered) {
    if (Awaiting(s, 12) && menu++ == 0) PostScriptKey(4);
    if (s == 30 && entered) g_sumQuestion.questionCount = 1999;  // one question left
    if (s == 40 && entered) ++asked;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(g_sumQuestion.questionCount, 2000);
  EXPECT_TRUE(Ran(100));
  EXPECT_EQ(GetLessonNumber(), LESSON_WORKOUT_2);
}

TEST_F(Workout, AMenuLeftWithoutAKeyTooLongEndsTheWorkout) {
  bool counted = false;
  Run(StartThreeNumberWorkout, LESSON_WORKOUT_2, [&](int s, bool entered) {
    // A pass without a key is counted and the menu waits again; far beyond the limit, the
    // next pass ends the workout on its second tick.
    if (s == 12 && entered && g_workoutPassCount == 1 && !counted) {
      counted = true;
      g_workoutPassCount = 2701;
    }
  });
  EXPECT_TRUE(counted);
  EXPECT_TRUE(Ran(100));
  EXPECT_FALSE(Ran(21));
  EXPECT_FALSE(Ran(30));
  // The last workout leaves learn mode.
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
}

TEST_F(Workout, TheSecondWorkoutsIntroductionAndAThreeNumberQuestion) {
  WriteEveryClip();
  int menu = 0, passesAtDrill = -1;
  std::string question;
  Run(StartThreeNumberWorkout, LESSON_WORKOUT_2, [&](int s, bool entered) {
    if (Awaiting(s, 12) && GetScriptKey() == SCRIPT_KEY_NONE) {
      const int keys[] = {1, 4, SCRIPT_KEY_Y};
      PostScriptKey(keys[std::min(menu++, 2)]);
    }
    if (s == 28 && entered) g_workoutPassCount = 5;
    if (s == 30 && entered) {
      SeedSumRandom(1);
      passesAtDrill = g_workoutPassCount;  // the key 4 set the count back
    }
    if (s == 40 && entered && question.empty()) question = Line4();
    if (s == 40 && IsScriptKeyAwaited()) PostScriptKeyY();
  });
  ExpectBoards({{23, {{0, "WORKOUT        "}, {1, "INTRODUCTION   "}, {4, "  3+2+4=9      "},
                      {8, "Y KEY TO STOP  "}, {9, "N KEY TO MENU  "}}}});
  ExpectLastBoards({{24, {{0, "WORKOUT        "}, {1, "INTRODUCTION   "}, {4, "  3+2+4=?      "}, {6, "        [      "},
                          {8, "Y KEY TO STOP  "}, {9, "N KEY TO MENU  "}}},
                    {26, {{0, "WORKOUT        "}, {1, "INTRODUCTION   "}, {4, "  3+2+4=9:     "},
                          {8, "Y KEY TO STOP  "}, {9, "N KEY TO MENU  "}}}});
  // Seed 1 draws first, last, middle: 41 % 5 + 1 = 2, 18467 % 5 + 1 = 3, 6334 % 5 + 1 = 5.
  EXPECT_EQ(question, "    2+5+3=     ");
  const std::vector<std::string> clips = ClipsPlayed(), want = {"g2", "g223", "g5", "g223", "g3", "g215"};
  EXPECT_NE(std::search(clips.begin(), clips.end(), want.begin(), want.end()), clips.end());
  EXPECT_EQ(clips.back(), "g852");
  EXPECT_EQ(passesAtDrill, 0);
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
}

// A marked question through the gl renderer, from the learn view: 3 + 4 = 8 with its cross,
// then 3 + 4 = 7 with its tick.
TEST_F(Workout, PicturesOfAQuestionMarkedWrongThenRight) {
  seam::d3d::UseGlRenderer();
  g_userSettings.answerSeconds = 2;
  EnterRoom();
  SetInteractionMode(MODE_LEARN);
  EnterLearnMode(LESSON_WORKOUT_1);  // also hides the text panel the loading left up
  ASSERT_TRUE(UndrawnFramesUntil([] { return g_lessonActive == 1; }, 10000));
  ASSERT_TRUE(UndrawnFramesUntil([] { return GetScriptStep() == 12 && IsScriptKeyAwaited() == 1; }, 60000));
  PostScriptKey(4);
  ASSERT_TRUE(UndrawnFramesUntil([] { return GetScriptStep() == 30; }, 5000));
  UndrawnFramesUntil([] { return false; }, scriptstest::FRAME_MS);
  SeedSumRandom(SEED_3_PLUS_4);
  ASSERT_TRUE(UndrawnFramesUntil([] { return GetScriptStep() == 40 && IsScriptKeyAwaited() == 1; }, 20000));
  const std::string dir = std::string(SUMROOM_BINARY_DIR) + "/lesson_shots";
  std::filesystem::create_directories(dir);
  PostScriptKey(8);
  Frame();
  Frame();
  ASSERT_EQ(g_lessonText[4][11], ';');
  const std::string wrong = dir + "/workout1_cross.png";
  EXPECT_TRUE(platform::d3d::SaveScreenshot(wrong));
  EXPECT_GT(std::filesystem::file_size(wrong), 20000u);
  PostScriptKey(7);
  ASSERT_TRUE(UndrawnFramesUntil([] { return GetScriptStep() == 41; }, 2000));
  UndrawnFramesUntil([] { return false; }, 300);
  Frame();
  ASSERT_EQ(g_lessonText[4][11], ':');
  const std::string name = dir + "/workout1_marked.png";
  EXPECT_TRUE(platform::d3d::SaveScreenshot(name));
  EXPECT_GT(std::filesystem::file_size(name), 20000u);
}

}  // namespace
