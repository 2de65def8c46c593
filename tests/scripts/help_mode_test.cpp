// Help mode with a stand-in topic in the tutor's room: opening a topic flies the camera to
// the help view and its arrival starts the topic; leaving mid-script puts everything back.
#include <algorithm>
#include <cstring>
#include <vector>

#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/room/camera.h"
#include "sumroom/scripts/help_topics.h"
#include "sumroom/shell/mode_entries.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/sound_engine.h"
#include "tests/scripts/scripts_room.h"

namespace {

void WriteTitle(const ScriptStep&, ScriptTick&) {
  std::memcpy(g_lessonText[0], "STAND IN TOPIC ", 16);
  PlayHelpClipIfChanged(3000);
}

// Topic 3 stands in: a title step, then a long one.
const ScriptStep kStandIn[] = {
    {.kind = STEP_TIMED, .duration = 1000, .waitForRobot = 1, .enter = WriteTitle},
    {.kind = STEP_TIMED, .duration = 8000},
};

class HelpMode : public scriptstest::ScriptsInRoom {
 protected:
  void SetUp() override {
    ScriptsInRoom::SetUp();
    apptest::WriteSilentWave("waveform\\help\\help3000.wav", 22050 * 3);
    g_helpTopicTables[2] = {"standin", kStandIn, 2};
  }
};

TEST_F(HelpMode, EntryStartsTheTopicOnArrivalAndLeavingMidScriptPutsAllBack) {
  EnterRoom();
  EnterHelpMode(3);  // as the help entry in the off mode does
  EXPECT_EQ(GetHelpTopic(), 3);
  EXPECT_EQ(g_helpClosed, 0);
  EXPECT_EQ(g_helpActive, 0);  // nothing runs until the camera arrives
  ASSERT_TRUE(FramesUntil([] { return g_helpActive == 1; }, 5000));
  EXPECT_EQ(IsScriptRunning(), 1);
  EXPECT_EQ(GetScriptStepCount(), HELP_SCRIPT_STEPS);
  EXPECT_EQ(g_lightPreset0, 1);
  EXPECT_EQ(g_lightPreset2, 1);
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 1; }, 5000));
  EXPECT_EQ(std::memcmp(g_lessonText[0], "STAND IN TOPIC ", 15), 0);
  Frame();
  ASSERT_EQ(GetScriptStep(), 1);

  LeaveHelpMode();  // the O key
  std::vector<unsigned int> words{GetRobotAction()};
  for (int i = 0; i < 200; ++i) {
    Frame();
    if (GetRobotAction() != words.back()) words.push_back(GetRobotAction());
  }
  const std::vector<unsigned int> expected = {ACTION_REST_POSE, ACTION_REST_POSE_PLAYING, ACTION_IDLE};
  EXPECT_EQ(words, expected);
  EXPECT_EQ(GetHelpTopic(), 0);
  EXPECT_EQ(g_helpClosed, 1);
  EXPECT_EQ(g_helpActive, 0);
  EXPECT_EQ(IsScriptRunning(), 0);
  for (int line = 0; line < LESSON_LINES; ++line) {
    EXPECT_EQ(std::string(g_lessonText[line]), std::string(15, ' ')) << line;
    EXPECT_EQ(g_board->lineFlags[line], 0) << line;
  }
  EXPECT_EQ(IsSoundChannelPlaying(0), 0);
  EXPECT_EQ(IsSoundChannelPlaying(1), 0);
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  EXPECT_EQ(g_lightPreset0, 0);
  EXPECT_EQ(g_lightPreset2, 0);
  EXPECT_EQ(g_robotAnimator.IsAtHome(), 1);
}

TEST_F(HelpMode, ATopicSwitchedDuringTheFlightStartsFromItsStepZeroOnArrival) {
  EnterRoom();
  EnterHelpMode(3);
  ASSERT_TRUE(FramesUntil([] { return g_helpActive == 1 && GetScriptStep() == 1; }, 8000));
  // Ticked on topic 3's step 1, topic 1 would find no code there and leave help.
  g_camera->position.x += 600.0f;  // off the help view, so that opening needs a flight
  OpenHelpTopic(1);
  EXPECT_EQ(g_helpClosed, 0);
  Frame();
  EXPECT_EQ(GetInteractionMode(), MODE_HELP);
  EXPECT_EQ(GetHelpTopic(), 1);
  // Back to topic 3 before the camera arrives: it starts again at step 0.
  OpenHelpTopic(3);
  ASSERT_TRUE(FramesUntil([] { return g_helpAwaitingArrival == 0; }, 5000));
  EXPECT_EQ(GetScriptStep(), 0);
  EXPECT_EQ(GetInteractionMode(), MODE_HELP);
  Frame();
  EXPECT_EQ(g_scriptStepStarted[0], 1u);
}

TEST_F(HelpMode, ATopicWithoutStepsEndsHelpOnItsFirstTick) {
  g_helpTopicTables[0] = {"empty", kStandIn, 0};
  EnterRoom();
  EnterHelpMode(1);
  ASSERT_TRUE(FramesUntil([] { return g_helpActive == 1; }, 5000));
  Frame();
  EXPECT_EQ(g_helpActive, 0);
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
}

// Opening edge cases on the flags alone (no room needed).
TEST(HelpTopicNumber, SetAndOpenOutsideTheRange) {
  ResetScriptGlobals();
  SetHelpTopic(4);
  SetHelpTopic(11);
  SetHelpTopic(-1);
  EXPECT_EQ(GetHelpTopic(), 4);
  SetHelpTopic(0);
  EXPECT_EQ(GetHelpTopic(), 0);
  OpenHelpTopic(11);
  EXPECT_EQ(GetHelpTopic(), 0);
  EXPECT_EQ(g_helpClosed, 0);  // placed afresh all the same
  ResetScriptGlobals();
  OpenHelpTopic(HELP_TOPIC_WELCOME);
  EXPECT_EQ(GetHelpTopic(), 10);
  EXPECT_EQ(g_helpClosed, 1);  // the welcome board places nothing
}

}  // namespace
