// The keyboard guide in the tutor's room under the virtual clock: the screen's descent, the
// labels each step leaves on the panel, the pointing within a step, the T jump, the end and
// the O key; and pictures of three steps through the gl renderer.
#include <filesystem>
#include <string>

#include "platform/d3d/d3d_layer.h"
#include "platform/win32/clock.h"
#include "sumroom/board/glyph_mapping.h"
#include "sumroom/board/text_panel.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/room_box.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/scripts/key_guide.h"
#include "sumroom/shell/mode_entries.h"
#include "tests/scripts/scripts_room.h"

namespace {

constexpr int Label(int row, int column) { return row * 19 + column; }

class KeyGuide : public scriptstest::ScriptsInRoom {
 protected:
  // As the K key in the off mode enters the guide.
  void EnterGuide() {
    EnterRoom();
    SetInteractionMode(MODE_KEY_GUIDE);
    g_camera->JumpToPreset(4);
    g_robotAnimator.SavePose();
    g_robotAnimator.SetPlacementPreset(2);
    FlyToModeView();
    ASSERT_TRUE(FramesUntil([] { return g_keyGuideActive == 1; }, 5000));
  }
  static bool AtStep(int s) { return GetScriptStep() == s && g_scriptStepStarted[s] == 1; }
  static bool RunTo(int s, int ms = 30000) { return FramesUntil([s] { return AtStep(s); }, ms); }
  static CRoomBox* Screen() { return g_roomBoxes[ROOM_BOX_SCREEN]; }
  // Panel cell (row, column) shows the glyph of c.
  static bool Shows(int row, int column, char c) {
    return g_panelGlyphs[row * PANEL_COLUMNS + column] == LookUpGlyph(MAPPER_PANEL, static_cast<unsigned char>(c)).model &&
           g_panelGlyphs[row * PANEL_COLUMNS + column] != nullptr;
  }
  static bool ShowsText(int row, int column, const char* text) {
    for (int i = 0; text[i]; ++i)
      if (!Shows(row, column + i, text[i])) return false;
    return true;
  }
  static float BandTopV() { return Screen()->vertices[0].tv; }
  static bool LooksAt(int label) {
    const D3DVECTOR t = GetRobotLookTarget(), p = g_pointTargets[label];
    return t.x == p.x && t.y == p.y && t.z == p.z;
  }
};

TEST_F(KeyGuide, RunsWholeThenLeavesTheRoomAsItWas) {
  EnterGuide();
  const DWORD start = timeGetTime();
  EXPECT_FLOAT_EQ(BandTopV(), 0.363f);

  // The panel goes onto the screen only once it is all the way down.
  ASSERT_TRUE(RunTo(3, 10000));
  EXPECT_EQ(Screen()->screenY, SCREEN_LOW_Y);
  EXPECT_GE(timeGetTime() - start, 4560u);
  EXPECT_EQ(g_panelPlacement, PANEL_SIDE);
  EXPECT_EQ(g_panelVisible, 1);

  // Step 14 writes ESC on row 1 and freezes row 3, which keeps the T of step 12.
  ASSERT_TRUE(RunTo(14));
  Frame();
  EXPECT_TRUE(ShowsText(1, 0, "ESC"));
  EXPECT_TRUE(Shows(3, 7, 'T'));

  ASSERT_TRUE(RunTo(16));
  Frame();
  EXPECT_TRUE(ShowsText(3, 16, "789"));
  EXPECT_TRUE(Shows(4, 9, 'H'));
  EXPECT_TRUE(ShowsText(4, 16, "456"));
  EXPECT_TRUE(ShowsText(5, 13, "123"));

  // Step 17 (8000 ms): (6, 4) first, (2, 9) from 1000 ms, (2, 0) looked at from 3000 ms.
  ASSERT_TRUE(RunTo(17));
  const DWORD s17 = timeGetTime();
  EXPECT_EQ(g_robotAnimator.pointTarget, Label(6, 4));
  ASSERT_TRUE(FramesUntil([&] { return timeGetTime() - s17 > 1040; }, 2000));
  EXPECT_EQ(g_robotAnimator.pointTarget, Label(2, 9));
  ASSERT_TRUE(FramesUntil([&] { return timeGetTime() - s17 > 2960; }, 3000));
  EXPECT_EQ(g_robotAnimator.pointTarget, Label(2, 9));
  ASSERT_TRUE(FramesUntil([&] { return timeGetTime() - s17 > 3040; }, 2000));
  EXPECT_EQ(g_robotAnimator.pointTarget, Label(2, 0));
  EXPECT_TRUE(LooksAt(Label(2, 0)));
  // The tick its deadline passes it turns to the viewer; step 18 starts on the next.
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 18; }, 10000));
  EXPECT_EQ(g_scriptStepStarted[18], 0u);
  const D3DVECTOR eye = g_camera->GetPosition(), look = GetRobotLookTarget();
  EXPECT_EQ(look.x, eye.x);
  EXPECT_EQ(look.y, eye.y);
  EXPECT_EQ(look.z, eye.z);

  // Without T the guide goes on through every step to the end.
  ASSERT_TRUE(FramesUntil([] { return g_keyGuideActive == 0; }, 150000));
  EXPECT_GE(timeGetTime() - start, 114000u);
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  EXPECT_EQ(g_panelVisible, 0);
  ASSERT_TRUE(FramesUntil([] { return Screen()->screenRaising == 0; }, 8000));
  EXPECT_EQ(Screen()->screenY, SCREEN_HIGH_Y);
  EXPECT_FLOAT_EQ(BandTopV(), 0.363f);
  EXPECT_EQ(g_robotAnimator.IsAtHome(), 1);
  EXPECT_EQ(IsScriptRunning(), 0);

  // A second run starts with the done flag the end left set; its step 0 still lasts its
  // 1000 ms, because it waits for the spin it starts.
  EXPECT_EQ(g_keyGuideClock.done, 1u);
  ASSERT_TRUE(FramesUntil([] { return !g_camera->flying && GetRobotAction() == ACTION_IDLE; }, 10000));
  SetInteractionMode(MODE_KEY_GUIDE);
  FlyToModeView();
  ASSERT_TRUE(FramesUntil([] { return AtStep(0); }, 5000));
  const DWORD again = timeGetTime();
  ASSERT_TRUE(FramesUntil([] { return GetScriptStep() == 1; }, 5000));
  EXPECT_GE(timeGetTime() - again, 1000u);
}

TEST_F(KeyGuide, TDuringStepElevenJumpsFromThirteenToTheTestKeys) {
  EnterGuide();
  ASSERT_TRUE(RunTo(11));
  ASSERT_EQ(IsScriptKeyAwaited(), 1);
  PostScriptKeyY();  // the T key
  ASSERT_TRUE(RunTo(12, 10000));  // step 12 still runs
  ASSERT_TRUE(RunTo(13, 10000));
  Frame();  // the first later tick of step 13 takes the jump
  EXPECT_EQ(GetScriptStep(), 39);
  EXPECT_EQ(IsScriptKeyAwaited(), 0);
  Frame();
  EXPECT_TRUE(AtStep(39));
  EXPECT_FLOAT_EQ(BandTopV(), 0.726f);
  EXPECT_EQ(g_scriptStepStarted[14], 0u);
}

TEST_F(KeyGuide, TAfterStepThirteensDeadlineDoesNothing) {
  EnterGuide();
  ASSERT_TRUE(RunTo(13));
  const DWORD s13 = timeGetTime();
  ASSERT_TRUE(FramesUntil([&] { return timeGetTime() - s13 > 2000 || GetScriptStep() != 13; }, 3000));
  EXPECT_EQ(IsScriptKeyAwaited(), 0);  // the dispatcher posts nothing now
  ASSERT_TRUE(RunTo(14, 10000));
  Frame();
  EXPECT_EQ(GetScriptStep(), 14);
}

TEST_F(KeyGuide, OMidGuideRaisesTheScreenAndEndsAtOnce) {
  EnterGuide();
  ASSERT_TRUE(RunTo(15));
  Frame();
  LeaveHelpMode();  // the O key
  EXPECT_EQ(Screen()->screenRaising, 1);
  EXPECT_EQ(g_panelVisible, 0);
  for (int row = 0; row < PANEL_LINES; ++row) EXPECT_EQ(std::string(g_panelText[row]), std::string(21, ' ')) << row;
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  EXPECT_EQ(g_keyGuideActive, 0);
  EXPECT_EQ(IsScriptRunning(), 0);
  EXPECT_EQ(IsScriptKeyAwaited(), 0);
  EXPECT_FLOAT_EQ(BandTopV(), 0.363f);
}

TEST_F(KeyGuide, PicturesOfThreeSteps) {
  seam::d3d::UseGlRenderer();
  EnterGuide();
  const std::string dir = std::string(SUMROOM_BINARY_DIR) + "/scripts_shots";
  std::filesystem::create_directories(dir);
  for (int s : {12, 39, 44}) {
    if (s == 39) {
      ASSERT_TRUE(RunTo(13));
      PostScriptKeyY();  // T: on to the test-mode keys on the picture's lower half
    }
    ASSERT_TRUE(RunTo(s, 60000));
    FramesUntil([] { return false; }, 1500);  // the arm reaches the label
    EXPECT_TRUE(platform::d3d::SaveScreenshot(dir + "/key_guide_step" + std::to_string(s) + ".png"));
  }
}

}  // namespace
