// The control panel: what each button does when clicked through the mouse in each mode,
// the lights that follow the mode, the gates, answer slots and the chart's colour schemes.
#include <climits>
#include <functional>

#include "modes_test_support.h"

namespace {

using modestest::ModesTest;

// Unlike ModeEntries, this fixture does not enter the room by itself: tests that need the room
// call toRoom first, while the answer slots and the colour scheme setting are tested without it.
class Panel : public ModesTest {};

// The mode and the topic lights are compared right after the click. check runs later, once the
// camera has settled, and may be null.
struct OffClick {
  const char* name;
  int button;
  int wantMode;
  std::vector<int> wantTopics;  // lit topic buttons after the click
  std::function<void()> check;
};

// Every button clicked in the free room, from a panel whose topic lights are all off.
TEST_F(Panel, EachButtonClickedInTheFreeRoomDoesItsOwnThing) {
  const OffClick cases[] = {
      // Every topic button enters the topic Addition again, which lights the third.
      {"topic 1", 0, MODE_OFF, {2}, nullptr},
      {"topic 9", 8, MODE_OFF, {2}, nullptr},
      {"anchor view", PANEL_BUTTON_ANCHOR_VIEW, MODE_OFF, {},
       [] {
         EXPECT_FLOAT_EQ(g_camera->position.x, modestest::presetPosition(VIEW_SLOT_BOARD).x);
         // The board view became the view to come back to, at standing height.
         EXPECT_FLOAT_EQ(g_camera->savedView.position.x, modestest::presetPosition(VIEW_SLOT_BOARD).x);
         EXPECT_FLOAT_EQ(g_camera->savedView.position.y, 500.0f);
         EXPECT_TRUE(ModesTest::lit(PANEL_BUTTON_ANCHOR_VIEW));
       }},
      // Modes off sets the free room again and leaves the topic lights as they were.
      {"modes off", PANEL_BUTTON_MODES_OFF, MODE_OFF, {}, nullptr},
      {"help", PANEL_BUTTON_HELP, MODE_HELP, {0},
       [] {
         EXPECT_EQ(GetHelpTopic(), 1);
         EXPECT_EQ(g_camera->arrivalAction, CAMERA_ARRIVE_HELP_FIRST);
       }},
      {"learn", PANEL_BUTTON_LEARN, MODE_LEARN, {0},
       [] {
         EXPECT_EQ(GetLessonNumber(), 1);
         EXPECT_EQ(g_camera->arrivalAction, CAMERA_ARRIVE_LESSON_FIRST);
       }},
      {"test", PANEL_BUTTON_TEST, MODE_TEST, {0},
       [] {
         EXPECT_EQ(g_testNumber, 1);
         EXPECT_FLOAT_EQ(g_camera->position.x, modestest::presetPosition(VIEW_SLOT_BOARD).x);
         EXPECT_FLOAT_EQ(ModesTest::farWall().diffuse.r, 0.2f);
       }},
      {"return", PANEL_BUTTON_RETURN, MODE_OFF, {}, [] { EXPECT_FALSE(ModesTest::lit(PANEL_BUTTON_RETURN)); }},
      {"space", PANEL_BUTTON_SPACE, MODE_OFF, {}, [] { EXPECT_FALSE(ModesTest::lit(PANEL_BUTTON_SPACE)); }},
      {"insert", PANEL_BUTTON_INSERT, MODE_OFF, {},
       [] {
         EXPECT_EQ(g_insertMode, 1);
         EXPECT_TRUE(ModesTest::lit(PANEL_BUTTON_INSERT));
       }},
      {"manual answer", PANEL_BUTTON_MANUAL_ANSWER, MODE_OFF, {},
       [] {
         EXPECT_EQ(g_board->GetAnswerOption(), ANSWER_MANUAL);
         EXPECT_TRUE(ModesTest::lit(PANEL_BUTTON_MANUAL_ANSWER));
       }},
  };
  toRoom();
  for (const OffClick& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the case before may have changed, so that the cases do not depend on their
    // order.
    SetInteractionMode(MODE_OFF);
    g_insertMode = 0;
    g_board->SetAnswerOption(ANSWER_AUTO);
    unlightAll();
    // With the topic lights off, a lit one was lit by the click. These two go back on because
    // clicks that keep the free room must find the modes-off light still lit, as the loop checks
    // below.
    g_panelButtons[PANEL_BUTTON_ANCHOR_VIEW]->SetLit(1);
    g_panelButtons[PANEL_BUTTON_MODES_OFF]->SetLit(1);
    passes(200);
    clickButton(c.button);
    EXPECT_EQ(GetInteractionMode(), c.wantMode);
    EXPECT_EQ(litTopics(), c.wantTopics);
    // Indexed by the mode's number, so its order must follow the MODE_ constants; -1 stands for
    // modes that no case here ends in.
    const int modeButton[] = {PANEL_BUTTON_MODES_OFF, PANEL_BUTTON_TEST, -1, PANEL_BUTTON_HELP, -1, PANEL_BUTTON_LEARN};
    EXPECT_EQ(litModeButtons(), std::vector<int>{modeButton[c.wantMode]});
    settle();
    if (c.check) c.check();
  }
}

TEST_F(Panel, ClicksOnGapsEdgesAndBesideThePanelDoNothing) {
  toRoom();
  // Here y grows upwards and learn lies below help, so the middle of help.yMin and learn.yMax
  // falls in the gap. The bounds do not count as inside: a point on yMax or xMin must miss. The
  // two side points sit 5 below the top, which leaves x alone to decide.
  const PanelHitRect& help = g_panelHitRects[PANEL_BUTTON_HELP];
  const PanelHitRect& learn = g_panelHitRects[PANEL_BUTTON_LEARN];
  struct Point { const char* name; int x, y; };
  const Point points[] = {
      {"between help and learn", help.xMin + 10, (help.yMin + learn.yMax) / 2},
      {"on help's top edge", help.xMin + 10, help.yMax},
      {"on the column's left edge", help.xMin, help.yMax - 5},
      {"right of the right column", help.xMax + 5, help.yMax - 5},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.name);
    clickAt(p.x, p.y);
    EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  }
}

TEST_F(Panel, TopicButtonsChooseTheTestOnlyWhileNoTestIsLoaded) {
  toRoom();
  clickButton(PANEL_BUTTON_TEST);
  // Buttons count from 0 and tests from 1: offset 4 chooses test 5 and lights topic button 4.
  clickButton(PANEL_BUTTON_TOPIC_1 + 4);
  EXPECT_EQ(g_testNumber, 5);
  EXPECT_EQ(litTopics(), std::vector<int>{4});
  // A running test locks the choice; without that, offset 7 below would choose test 8.
  g_board->testState = TEST_RUNNING;
  clickButton(PANEL_BUTTON_TOPIC_1 + 7);
  EXPECT_EQ(g_testNumber, 5);
  EXPECT_EQ(litTopics(), std::vector<int>{4});
}

TEST_F(Panel, ModesOffLeavesEachModeByItsOwnExit) {
  // savesView says that entering by this button must store the camera's place. It is false for the
  // test, whose entry saves the view only from the camera's start place, as ModeEntries checks.
  struct Case { const char* name; int button; bool savesView; std::function<void()> check; };
  const Case cases[] = {
      {"test", PANEL_BUTTON_TEST, false, [] { EXPECT_EQ(g_testNumber, 0); }},
      {"help", PANEL_BUTTON_HELP, true, [] { EXPECT_EQ(GetHelpTopic(), 0); }},
      {"learn", PANEL_BUTTON_LEARN, true, [] { EXPECT_EQ(GetLessonNumber(), 0); }},
  };
  toRoom();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DVECTOR before = g_camera->position;
    clickButton(c.button);
    if (c.savesView) {
      EXPECT_FLOAT_EQ(g_camera->savedView.position.x, before.x);
    }
    clickButton(PANEL_BUTTON_MODES_OFF);
    settle();
    EXPECT_EQ(GetInteractionMode(), MODE_OFF);
    EXPECT_EQ(litModeButtons(), std::vector<int>{PANEL_BUTTON_MODES_OFF});
    EXPECT_EQ(litTopics(), std::vector<int>{2});
    EXPECT_FLOAT_EQ(g_camera->position.x, g_camera->savedView.position.x);  // flown back
    c.check();
  }
}

// Help and learn stop the mouse from moving the cursor, yet a press still goes to the panel
// at the cursor's last place; the keyboard guide takes no press at all.
TEST_F(Panel, InHelpLearnAndTheGuideAPressActsAtTheCursorsLastPlace) {
  struct Case {
    const char* name;
    unsigned char modeKey;  // enters the mode from the free room
    int button;             // under the cursor before the mode was entered
    int wantMode;
    std::function<void()> check;  // may be null
  };
  const Case cases[] = {
      {"help: modes off leaves help", DIK_H, PANEL_BUTTON_MODES_OFF, MODE_OFF,
       [] {
         EXPECT_EQ(GetHelpTopic(), 0);
         EXPECT_EQ(litModeButtons(), std::vector<int>{PANEL_BUTTON_MODES_OFF});
       }},
      {"help: the help button starts topic 1 again", DIK_H, PANEL_BUTTON_HELP, MODE_HELP,
       [] { EXPECT_EQ(GetHelpTopic(), 1); }},
      {"help: insert", DIK_H, PANEL_BUTTON_INSERT, MODE_HELP, [] { EXPECT_EQ(g_insertMode, 1); }},
      {"help: manual answer", DIK_H, PANEL_BUTTON_MANUAL_ANSWER, MODE_HELP,
       [] { EXPECT_EQ(g_board->GetAnswerOption(), ANSWER_MANUAL); }},
      {"help: learn does nothing", DIK_H, PANEL_BUTTON_LEARN, MODE_HELP, nullptr},
      {"help: test does nothing", DIK_H, PANEL_BUTTON_TEST, MODE_HELP, nullptr},
      {"help: a topic button does nothing", DIK_H, PANEL_BUTTON_TOPIC_1 + 4, MODE_HELP,
       [] { EXPECT_EQ(GetHelpTopic(), 3); }},
      {"learn: modes off leaves the lesson", DIK_L, PANEL_BUTTON_MODES_OFF, MODE_OFF,
       [] {
         EXPECT_EQ(GetLessonNumber(), 0);
         EXPECT_EQ(litModeButtons(), std::vector<int>{PANEL_BUTTON_MODES_OFF});
       }},
      {"learn: insert", DIK_L, PANEL_BUTTON_INSERT, MODE_LEARN, [] { EXPECT_EQ(g_insertMode, 1); }},
      {"learn: manual answer", DIK_L, PANEL_BUTTON_MANUAL_ANSWER, MODE_LEARN,
       [] { EXPECT_EQ(g_board->GetAnswerOption(), ANSWER_MANUAL); }},
      {"learn: help does nothing", DIK_L, PANEL_BUTTON_HELP, MODE_LEARN,
       [] { EXPECT_EQ(GetLessonNumber(), 1); }},
      {"guide: modes off does nothing", DIK_K, PANEL_BUTTON_MODES_OFF, MODE_KEY_GUIDE, nullptr},
      {"guide: insert does nothing", DIK_K, PANEL_BUTTON_INSERT, MODE_KEY_GUIDE,
       [] { EXPECT_EQ(g_insertMode, 0); }},
  };
  toRoom();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_insertMode = 0;
    g_board->SetAnswerOption(ANSWER_AUTO);
    const PanelHitRect& r = g_panelHitRects[c.button];
    g_cursorX = (r.xMin + r.xMax) / 2;
    g_cursorY = (r.yMin + r.yMax) / 2;
    tap(c.modeKey);
    if (c.modeKey == DIK_H) {
      // Topic 3, so that a restart at topic 1 shows.
      seam::KeyDown(DIK_NUMPAD3);
      passes(30);
      seam::KeyUp(DIK_NUMPAD3);
      passes(200);
      ASSERT_EQ(GetHelpTopic(), 3);
    }
    // If the mouse still moved the cursor, the movement below would carry it off the button and
    // the case would press another spot.
    ASSERT_EQ(g_mouseMode, MOUSE_MODE_NONE);
    seam::MouseMove(400, -300);  // moves nothing
    seam::MouseButton(0, true);
    // One pass with the button held, so that the press is seen before the release.
    passes(modestest::PASS_MS);
    EXPECT_EQ(g_cursorX, (r.xMin + r.xMax) / 2);
    EXPECT_EQ(g_cursorY, (r.yMin + r.yMax) / 2);
    seam::MouseButton(0, false);
    passes(200);
    EXPECT_EQ(GetInteractionMode(), c.wantMode);
    if (c.check) c.check();
    // Brings the cases that stayed in their mode back to the free room. The ASSERT below ends the
    // test if that fails, as the next case could not enter its mode properly.
    tap(DIK_O);
    settle();
    ASSERT_EQ(GetInteractionMode(), MODE_OFF);
  }
}

// The calls fall at 0, 60, 120 and 220 ms. The one at 120 is refused because the refusal at 60
// restarted the 100 ms; otherwise it would have switched insert off. The last comes exactly 100 ms
// after a refusal and is accepted.
TEST_F(Panel, InsertTogglesOnceForTwoClicksWithin100MsAndTheSecondRestartsTheGate) {
  toRoom();
  ToggleInsertMode();
  EXPECT_EQ(g_insertMode, 1);
  seam::AdvanceMs(60);
  ToggleInsertMode();
  EXPECT_EQ(g_insertMode, 1);
  seam::AdvanceMs(60);  // 120 ms after the first, 60 after the refused one
  ToggleInsertMode();
  EXPECT_EQ(g_insertMode, 1);
  seam::AdvanceMs(100);
  ToggleInsertMode();
  EXPECT_EQ(g_insertMode, 0);
  EXPECT_FALSE(lit(PANEL_BUTTON_INSERT));
}

TEST_F(Panel, KeyGateAcceptsOnceWhileCalledFasterThanItsIntervalAndRefusesNestedCalls) {
  toRoom();
  EXPECT_EQ(IsKeyPressAccepted(0), 1);
  // Fifty calls 10 ms apart span 500 ms, well over the 200 ms that suffice below. They are still
  // refused, because each refusal starts the interval anew.
  for (int i = 0; i < 50; ++i) {
    seam::AdvanceMs(10);
    EXPECT_EQ(IsKeyPressAccepted(0), 0);
  }
  seam::AdvanceMs(200);
  EXPECT_EQ(IsKeyPressAccepted(0), 1);
  seam::AdvanceMs(200);
  EXPECT_EQ(IsKeyPressAccepted(0), 1);
  seam::AdvanceMs(200);
  // Acts as a call that arrives while another one is still inside the gate.
  g_keyGateBusy = 1;
  EXPECT_EQ(IsKeyPressAccepted(0), 0);
  g_keyGateBusy = 0;
  EXPECT_EQ(IsKeyPressAccepted(0), 1);  // the nested call did not restart the interval
}

TEST_F(Panel, AnswerSlotsCycleUpToTheLastAndIgnoreSlotsBeyondIt) {
  SetLastAnswerSlot(2);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(GetAnswerSlot());
    // -1 asks for the next slot and wraps after the last. The loop reads 0, 1, 2, 0 and leaves
    // slot 1 selected, which is why the ignored slot 5 below still reads back as 1.
    SelectAnswerSlot(-1);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  SelectAnswerSlot(5);
  EXPECT_EQ(GetAnswerSlot(), 1);
  SelectAnswerSlot(2);
  EXPECT_EQ(GetAnswerSlot(), 2);
  // A last slot of 9 is refused and the old 2 stays.
  SetLastAnswerSlot(9);
  EXPECT_EQ(GetLastAnswerSlot(), 2);
}

TEST_F(Panel, TopicLightsFollowTheModeTheTestNumberTheHelpTopicAndTheLesson) {
  struct Case {
    const char* name;
    int mode, state, testNumber, helpTopic, lesson;
    std::vector<int> wantTopics;
    int wantTestNumber;
  };
  // The button index is one less than the test, help topic or lesson number: test 7 lights button
  // 6. Test 0 is raised to 1 in g_testNumber itself. Help topic 10 has no topic button, and a
  // lesson outside Addition leaves the topic lights as they were.
  const Case cases[] = {
      {"test 7", MODE_TEST, TOPIC_ADDITION, 7, 0, 0, {6}, 7},
      {"test 0 becomes 1", MODE_TEST, TOPIC_ADDITION, 0, 0, 0, {0}, 1},
      {"help 4", MODE_HELP, TOPIC_ADDITION, 0, 4, 0, {3}, 0},
      {"welcome board", MODE_HELP, TOPIC_ADDITION, 0, 10, 0, {}, 0},
      {"lesson 9", MODE_LEARN, TOPIC_ADDITION, 0, 0, 9, {8}, 0},
      {"lesson outside Addition", MODE_LEARN, 5, 0, 0, 9, {1}, 0},
      {"free room", MODE_OFF, TOPIC_ADDITION, 0, 0, 0, {2}, 0},
      {"room tour", MODE_ROOM_TOUR, TOPIC_ADDITION, 0, 0, 0, {2}, 0},
      {"intro", MODE_INTRO, APP_STATE_INTRO, 0, 0, 0, {1}, 0},
  };
  toRoom();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlightAll();
    g_panelButtons[1]->SetLit(1);  // stays only where nothing recomputes the topics
    // The globals are written directly, so that the update is tested without a mode entry and its
    // camera flight.
    g_interactionMode = c.mode;
    g_appState = c.state;
    g_testNumber = c.testNumber;
    g_helpTopic = c.helpTopic;
    g_lessonNumber = c.lesson;
    // With insert on, its light tells how far the update went: it is lit in the lesson outside
    // Addition although the topic lights were left alone there.
    g_insertMode = 1;
    EXPECT_EQ(UpdatePanelLights(), 1);
    EXPECT_EQ(litTopics(), c.wantTopics);
    EXPECT_EQ(g_testNumber, c.wantTestNumber);
    // The intro and the loading screen leave even the insert light alone.
    EXPECT_EQ(lit(PANEL_BUTTON_INSERT), c.state != APP_STATE_INTRO);
  }
  // The last case leaves the intro state behind, so a room state is put back before the test ends.
  g_appState = TOPIC_ADDITION;
}

TEST_F(Panel, ColourSchemeSettingOutOfRangeBecomesZeroAndEachQuarterMapsItsCorners) {
  // The correction must reach the user setting too, not just the scheme in use.
  g_userSettings.colourScheme = 14;
  ApplyColourSchemeSetting();
  EXPECT_EQ(g_colourScheme, 0);
  EXPECT_EQ(g_userSettings.colourScheme, 0);
  // The expected numbers fit scheme / 4 for the group and scheme % 4 for the quarter. Scheme 5
  // gives group 1 and quarter 1, with u from 0.5 to 1 and v from 0 to 0.5; scheme 10 gives group 2
  // and quarter 2, with u from 0 to 0.5 and v from 0.5 to 1.
  struct Case { int scheme, group; std::array<float, 4> u, v; };
  const Case cases[] = {
      {0, 0, {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0}},
      {5, 1, {0.5f, 0.5f, 1, 1}, {0.5f, 0, 0.5f, 0}},
      {10, 2, {0, 0, 0.5f, 0.5f}, {1, 0.5f, 1, 0.5f}},
      {11, 2, {0.5f, 0.5f, 1, 1}, {1, 0.5f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheme);
    g_colourScheme = c.scheme;
    ApplyColourScheme();
    EXPECT_EQ(g_colourSchemeGroup, c.group);
    EXPECT_EQ(chartU(), c.u);
    EXPECT_EQ(chartV(), c.v);
  }
  // One past the last scheme: 12 / 4 would be group 3, but the group must still read 2.
  g_colourScheme = 12;
  ApplyColourScheme();
  EXPECT_EQ(g_colourSchemeGroup, 2);
}

TEST_F(Panel, FirstVFliesToTheChartAndEachFurtherOneShowsTheNextSchemeWrappingAfter11) {
  toRoom();
  // Starts two steps before the wrap: the first V just flies, the second shows 11 and the third
  // goes back to 0, in group 0.
  g_colourScheme = 10;
  tap(DIK_V);
  EXPECT_EQ(g_colourScheme, 10);
  settle();
  EXPECT_FLOAT_EQ(g_camera->position.x, modestest::presetPosition(VIEW_SLOT_CHART).x);
  tap(DIK_V);
  EXPECT_EQ(g_colourScheme, 11);
  tap(DIK_V);
  EXPECT_EQ(g_colourScheme, 0);
  EXPECT_EQ(g_colourSchemeGroup, 0);
}

}  // namespace
