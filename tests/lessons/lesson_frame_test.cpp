// The lesson frame in the tutor's room: what each starter sets up, a voice holding the
// guarded glyph flights, and an interrupted lesson leaving nothing behind.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_text.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/robot/degree_table.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/scales.h"
#include "sumroom/scripts/lesson_stop.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/scripts/script_runner.h"
#include "sumroom/shell/app_state.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/sound_engine.h"
#include "tests/scripts/scripts_room.h"

namespace {

// One row holds a lesson's starter and the state expected right after it returns; the same test
// body checks each row, so a lesson that behaves differently is described by its values alone.
struct StarterCase {
  const char* name;
  int         lesson;
  void (*start)();
  int   steps;
  int   layout;
  float flightSpeed;
  int   idleLook;
  int   repeat;
  float scale;
  // The expected g_smallDigitCorner[9], or -1 for a starter that leaves the board alone; the sign
  // also picks which group of board checks runs.
  int   corner;
  // Compared with g_lightPreset0 and g_lightPreset2, in that order.
  int   directional, point;
};

const StarterCase kStarters[] = {
    {"Contents", 1, StartLessonContents, 45, GLYPHS_GRID, 140.0f, 1, 0, 14.0f, 0, 0, 0},
    {"Introduction", 2, StartLessonIntroduction, 101, GLYPHS_GRID, 140.0f, 0, 0, 14.0f, 0, 1, 1},
    {"EqualsSign", 3, StartLessonEqualsSign, 82, GLYPHS_LINEAR, 80.0f, 1, 1, 6.0f, -1, 4, 0},
    {"AddingTo4", 4, StartLessonAddingTo4, 131, GLYPHS_GRID, 80.0f, 1, 0, 14.0f, 0, 1, 1},
    {"AddingTo20", 5, StartLessonAddingTo20, 196, GLYPHS_GRID, 80.0f, 1, 0, 14.0f, 0, 1, 1},
    {"UsingColumns", 6, StartLessonUsingColumns, 159, GLYPHS_GRID, 80.0f, 1, 0, 14.0f, 2, 1, 1},
    {"HelpfulTips", 7, StartLessonHelpfulTips, 140, GLYPHS_GRID, 80.0f, 1, 0, 14.0f, 0, 1, 1},
    {"Workout1", 8, StartTwoNumberWorkout, 107, GLYPHS_GRID, 140.0f, 0, 0, 14.0f, 0, 1, 1},
    {"Workout2", 9, StartThreeNumberWorkout, 107, GLYPHS_GRID, 140.0f, 0, 0, 14.0f, 0, 1, 1},
};

class LessonStarter : public scriptstest::ScriptsInRoom, public ::testing::WithParamInterface<StarterCase> {};

// Before the starter runs, the room is filled with leftovers that differ from what a clearing
// starter should produce, so a reset is told apart from a value that merely happened to be right.
TEST_P(LessonStarter, SetsUpItsLessonAndStartsAtStepZero) {
  const StarterCase& c = GetParam();
  BuildDegreeTable();
  EnterRoom();
  SetInteractionMode(MODE_LEARN);
  SetDirectionalLightPreset(0, 1);
  SetPointLightPreset(0, 1);
  // No row expects corner 3, so finding it afterwards means the starter did not write the corners.
  for (int line = 0; line < LESSON_LINES; ++line) g_smallDigitCorner[line] = 3;
  g_board->lineFlags[4] = 0;
  // The 16 bytes are 15 characters and the closing NUL, which the later std::string comparison
  // needs in order to stop at the end of the line.
  std::memcpy(g_lessonText[2], "LEFT OVER TEXT ", 16);
  // A nonzero step makes the later check for step 0 depend on the starter rewinding the script.
  SetScriptStep(7);
  SetLessonNumber(c.lesson);
  c.start();
  EXPECT_EQ(GetScriptStepCount(), c.steps);
  EXPECT_EQ(GetLessonStepCount(c.lesson), c.steps);
  EXPECT_EQ(GetScriptStep(), 0);
  EXPECT_EQ(IsScriptRunning(), 1);
  EXPECT_EQ(g_lessonActive, 1);
  EXPECT_EQ(GetGlyphLayoutMode(), c.layout);
  EXPECT_FLOAT_EQ(g_glyphFlightSpeed, c.flightSpeed);
  EXPECT_EQ(IsRobotIdleLookOn(), c.idleLook);
  EXPECT_EQ(IsScriptRepeatEnabled(), c.repeat);
  EXPECT_FLOAT_EQ(g_robotScale, c.scale);
  EXPECT_EQ(g_lightPreset0, c.directional);
  EXPECT_EQ(g_lightPreset2, c.point);
  if (c.corner >= 0) {  // every lesson but the balance one starts on a clear, fully flagged board
    EXPECT_EQ(g_smallDigitCorner[9], c.corner);
    EXPECT_EQ(g_board->lineFlags[4], 1);
    EXPECT_EQ(std::string(g_lessonText[2]), std::string(15, ' '));
  } else {  // the balance lesson keeps what the board had, and sets up the scales
    EXPECT_EQ(g_smallDigitCorner[9], 3);
    EXPECT_EQ(g_board->lineFlags[4], 0);
    EXPECT_EQ(std::string(g_lessonText[2]), "LEFT OVER TEXT ");
    EXPECT_EQ(GetCounterCount(), 13);
    EXPECT_EQ(GetLinearGlyphCount(), 10);
  }
}

// The name field becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(All, LessonStarter, ::testing::ValuesIn(kStarters),
                         [](const auto& info) { return std::string(info.param.name); });

class LessonFrame : public scriptstest::ScriptsInRoom {
 protected:
  // The mode and lesson number are set before the starter is called, the same order the starter
  // test uses.
  void Start(int n, void (*start)()) {
    apptest::WriteSilentWave("waveform\\general\\gen0873.wav", 22050);  // the default clip: one second
    BuildDegreeTable();
    EnterRoom();
    SetInteractionMode(MODE_LEARN);
    SetLessonNumber(n);
    start();
  }
};

// The first, second and fourth flight of lesson 4 wait while a voice clip plays; the third
// flies on. Each flight here starts under a clip of its own.
TEST_F(LessonFrame, AVoiceHoldsTheGuardedFlightsButNotTheFreeOne) {
  Start(LESSON_ADDING_TO_4, StartLessonAddingTo4);
  std::map<std::pair<int, int>, std::pair<int, int>> heard;  // (step, phase) -> frames voiced, frames moved
  // No flight has been seen yet; the current.first >= 0 test below keeps frames from being counted
  // until one has.
  std::pair<int, int> current = {-1, -1};
  for (int t = 0; t < 120000 && g_lessonActive == 1 && GetScriptStep() <= 13; t += scriptstest::FRAME_MS) {
    const int s = GetScriptStep();
    if ((s == 11 || s == 12) && g_scriptStepStarted[s]) {
      const std::pair<int, int> now = {s, g_lessonFlightPhase};
      // A changed step or phase means a new flight, so each gets exactly one clip, started before
      // the frame that is measured.
      if (now != current) {
        current = now;
        PlaySoundClip(SND_LEARN_TOPIC, SND_CLIP_DEFAULT, SND_CAT_GENERAL);
      }
    }
    const float before = g_glyphFlightProgress;
    const int voiced = IsSoundChannelPlaying(0);
    Frame();
    // A frame counts only if the voice played both before and after it and the flight stayed the
    // same. If the clip ended inside the frame, a guarded flight could rightly resume, and a phase
    // change could alter the progress value; either would look like movement under a voice.
    if (voiced && IsSoundChannelPlaying(0) && current.first >= 0 && GetScriptStep() == current.first &&
        g_lessonFlightPhase == current.second) {
      ++heard[current].first;
      if (g_glyphFlightProgress != before) ++heard[current].second;
    }
  }
  // The loop also ends on timeout or when the lesson stops, so reaching step 14 proves that steps
  // 11 and 12 were completed.
  ASSERT_EQ(GetScriptStep(), 14) << "active " << g_lessonActive;
  const std::pair<int, int> flights[] = {{11, 0}, {11, 1}, {11, 2}, {12, 0}};
  for (const auto& f : flights) {
    ASSERT_TRUE(heard.count(f)) << "flight " << f.first << "/" << f.second << " never flew under a voice";
    // Without enough voiced frames, a count of zero moved frames would prove nothing about the
    // guard.
    EXPECT_GT(heard[f].first, 10) << f.first << "/" << f.second;
    if (f == std::pair<int, int>{11, 2}) EXPECT_GT(heard[f].second, 0) << "the free flight stood still";
    else EXPECT_EQ(heard[f].second, 0) << "flight " << f.first << "/" << f.second << " moved under a voice";
  }
  EXPECT_EQ(std::string(g_lessonText[4]), "    MATH       ");
  for (int cell : {41, 46, 114, 123}) EXPECT_EQ(g_lessonText[cell / 15][cell % 15], ' ') << cell;
}

// Leaving learn mode in the middle of a weight's flight, or of a letter's, puts the room back.
struct LeaveCase {
  const char* name;
  int         lesson;
  void (*start)();
  int atStep;
};
class LessonLeave : public LessonFrame, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LessonLeave, LeavingMidLessonLeavesNothingBehind) {
  const LeaveCase& c = GetParam();
  Start(c.lesson, c.start);
  // The step number alone is not enough: the started flag shows that the step's own setup has run,
  // and the extra frame after it lets the step proceed before the interruption.
  ASSERT_TRUE(FramesUntil([&] { return GetScriptStep() == c.atStep && g_scriptStepStarted[c.atStep]; }, 200000));
  Frame();
  LeaveLessonMode();
  // The checks wait twenty frames so that anything still running after the exit has time to
  // disturb the room and be noticed.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(g_lessonActive, 0);
  EXPECT_EQ(GetLessonNumber(), 0);
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  EXPECT_EQ(IsScriptRunning(), 0);
  EXPECT_EQ(GetCounterCount(), 0);
  EXPECT_EQ(g_scriptCuePendingA + g_scriptCuePendingB, 0u);
  EXPECT_EQ(g_leftPanCount + g_rightPanCount, 0);
  for (int line = 0; line < LESSON_LINES; ++line) EXPECT_EQ(g_board->lineFlags[line], 0) << line;
  for (int line = 0; line < LESSON_LINES; ++line) EXPECT_EQ(std::string(g_lessonText[line]), std::string(15, ' '));
  // This matters most for the balance lesson, whose starter sets the scale to 6.
  EXPECT_FLOAT_EQ(g_robotScale, 14.0f);
}

const LeaveCase kLeaves[] = {
    {"BalanceWeightInFlight", LESSON_EQUALS_SIGN, StartLessonEqualsSign, 16},
    {"LetterInFlight", LESSON_ADDING_TO_4, StartLessonAddingTo4, 11},
    {"ContentsMenu", LESSON_CONTENTS, StartLessonContents, 9},
};
INSTANTIATE_TEST_SUITE_P(All, LessonLeave, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) { return std::string(info.param.name); });

// A rerun after an interruption counts its first weight, though the same weight moved last.
TEST_F(LessonFrame, BalanceRerunCountsItsFirstWeight) {
  Start(LESSON_EQUALS_SIGN, StartLessonEqualsSign);
  // The first weight lands during step 15, so the start of step 16 is the first point where the
  // left pan must hold one.
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 16 && g_scriptStepStarted[16]; }, 200000));
  ASSERT_EQ(g_leftPanCount, 1);
  // The restart is spelled out instead of calling Start again, so the room is not entered a second
  // time and only this reset separates the two runs.
  ResetLessonScene();
  SetInteractionMode(MODE_LEARN);
  SetLessonNumber(LESSON_EQUALS_SIGN);
  StartLessonEqualsSign();
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 16 && g_scriptStepStarted[16]; }, 200000));
  // Exactly 1 rules out both a first weight ignored as already moved, which would leave 0, and a
  // count carried over from the first run, which would give 2.
  EXPECT_EQ(g_leftPanCount, 1);
  // A negative tilt means the left side is heavier.
  EXPECT_LT(GetScalesTilt(), 0.0f);
}

}  // namespace
