// The keyboard dispatch of an input pass, driven by timed key snapshots through the seam:
// the order of the chains, the one shared gate, Left Alt, the states that cut the pass
// short, and the mode changes that keys and mouse share.
#include <climits>
#include <functional>

#include "modes_test_support.h"
#include "sumroom/shell/sound_engine.h"

namespace {

using modestest::ModesTest;

// One change of the keyboard at a time (ms from the case's start); passes run between.
struct KeyEvent {
  // Counted from the start of the case, not from the previous event, so a list must be in rising
  // order. Equal times put two changes into the same pass.
  int ms;
  unsigned char dik;
  bool down;
};

// setUp runs after the room has been entered in the given mode, so it can change what entering has
// set. check runs once, after the last pass.
struct KeyCase {
  const char* name;
  int mode;
  std::function<void()> setUp;  // may be null
  std::vector<KeyEvent> events;
  int runMs;                    // passes after the last event
  std::function<void()> check;
};

// GoogleTest finds this by argument lookup and prints the name when a case fails, instead of the
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeySnapshots : public ModesTest, public ::testing::WithParamInterface<KeyCase> {};

// Time moves by differences: events at 0, 30 and 200 run passes for 0, 30 and 170 ms before each
// change. With a difference of 0 no pass comes between, so two keys pressed at 0 are first seen
// together.
TEST_P(KeySnapshots, Dispatch) {
  const KeyCase& c = GetParam();
  toRoom(c.mode);
  if (c.setUp) c.setUp();
  int now = 0;
  for (const KeyEvent& e : c.events) {
    passes(e.ms - now);
    now = e.ms;
    if (e.down) seam::KeyDown(e.dik);
    else seam::KeyUp(e.dik);
  }
  passes(c.runMs);
  c.check();
}

void inTestWithAnswerLine() {
  g_board->testState = TEST_RUNNING;
  g_board->answerLines[0] = 4;
  g_board->answerLock = 0;
  g_boardGrid.fieldEnd[4] = 10;
}

// With a key awaited, the case can read from g_scriptKey which of the pressed keys the dispatch
// chose.
void scriptWaitsForAKey() { g_scriptKeyAwaited = 1; }

// The indices count from 0, so test or topic 7 shows as 6 and topic 3 as 2. Comparing the whole
// list also catches a second light left on.
std::vector<int> litTopics() { return ModesTest::litAmong(0, 8); }

// Most rows turn on the shared gate: a key acts when the one before it has been released and the
// interval has passed. Rows that expect nothing to happen therefore first set a state in which the
// key would act.
const KeyCase kCases[] = {
    {"OneBeatsThreeWhenBothAreDown", MODE_LEARN, scriptWaitsForAKey,
     {{0, DIK_3, true}, {0, DIK_1, true}}, 50, [] { EXPECT_EQ(g_scriptKey, 1); }},
    {"NineBeatsZero", MODE_LEARN, scriptWaitsForAKey,
     {{0, DIK_0, true}, {0, DIK_9, true}}, 50, [] { EXPECT_EQ(g_scriptKey, 9); }},
    {"AHeldDigitTypesOnce", MODE_TEST, inTestWithAnswerLine,
     {{0, DIK_5, true}}, 1000, [] { EXPECT_EQ(g_boardGrid.cursorColumn[4], 1); }},
    {"ADigitTypedAgainAfterReleaseAndTheInterval", MODE_TEST, inTestWithAnswerLine,
     {{0, DIK_5, true}, {30, DIK_5, false}, {200, DIK_5, true}}, 30,
     [] { EXPECT_EQ(g_boardGrid.cursorColumn[4], 2); }},
    // A typed digit ends the keyboard part of its pass: Insert in the same pass waits.
    {"ATypedDigitHoldsInsertBackForThatPass", MODE_TEST, inTestWithAnswerLine,
     {{0, DIK_INSERT, true}, {0, DIK_5, true}}, 5, [] { EXPECT_EQ(g_insertMode, 0); }},
    {"LeftAltBlocksTheLetters", MODE_OFF, nullptr,
     {{0, DIK_LMENU, true}, {50, DIK_T, true}}, 300, [] { EXPECT_EQ(GetInteractionMode(), MODE_OFF); }},
    {"LeftAltBlocksInsertAndTheArrowsToo", MODE_OFF, [] { SetLookMouseMode(); },
     {{0, DIK_LMENU, true}, {50, DIK_INSERT, true}, {50, DIK_LEFT, true}}, 300,
     [] {
       // Look mode was set beforehand, so the arrow would turn the camera if Alt did not hold it
       // back.
       EXPECT_EQ(g_insertMode, 0);
       EXPECT_FLOAT_EQ(g_camera->turnRate, 0.0f);
     }},
    {"AHeldSpaceBlocksTheLetters", MODE_OFF, nullptr,
     {{0, DIK_SPACE, true}, {50, DIK_T, true}}, 300, [] { EXPECT_EQ(GetInteractionMode(), MODE_OFF); }},
    // One gate for every key.
    {"OneGateForAllKeys", MODE_OFF, nullptr,
     {{0, DIK_T, true}, {30, DIK_T, false}, {300, DIK_NUMPAD7, true}, {330, DIK_NUMPAD7, false},
      {600, DIK_A, true}, {800, DIK_NUMPAD4, true}, {830, DIK_NUMPAD4, false}, {1600, DIK_A, false}},
     0,
     [] {
       // T enters test mode and keypad 7 at 300 chooses test 7. Keypad 4 at 800 falls inside the
       // time A is held, 600 to 1600, and is refused, so the test stays at 7. The next case
       // releases A first and gets test 4.
       EXPECT_EQ(g_testNumber, 7);
       EXPECT_EQ(litTopics(), std::vector<int>{6});
     }},
    {"AfterReleaseAndAWaitKeypadFourChoosesTestFour", MODE_OFF, nullptr,
     {{0, DIK_T, true}, {30, DIK_T, false}, {300, DIK_A, true}, {1300, DIK_A, false},
      {1500, DIK_NUMPAD4, true}, {1530, DIK_NUMPAD4, false}},
     50, [] { EXPECT_EQ(litTopics(), std::vector<int>{3}); }},
    {"KeypadFourHeldWithSpaceTappedLeavesTheBoardIdle", MODE_TEST, [] { g_testNumber = 1; },
     {{0, DIK_NUMPAD4, true}, {200, DIK_SPACE, true}, {230, DIK_SPACE, false}}, 200,
     [] {
       // Keypad 4 passes the gate and chooses test 4. It is still down when Space is tapped at
       // 200, so Space is refused and the test does not start.
       EXPECT_EQ(g_board->testState, TEST_IDLE);
       EXPECT_EQ(g_testNumber, 4);
     }},
    {"RightAltAndThreeInHelpDoNothing", MODE_HELP, nullptr,
     {{0, DIK_RMENU, true}, {0, DIK_3, true}}, 100, [] { EXPECT_EQ(GetHelpTopic(), 0); }},
    {"LeftAltAndThreeInHelpOpenTopicThree", MODE_HELP, nullptr,
     {{0, DIK_LMENU, true}, {0, DIK_3, true}}, 100,
     [] {
       // Topic n has arrival action CAMERA_ARRIVE_HELP_FIRST + n - 1 and light n - 1, hence 2 for
       // topic 3.
       EXPECT_EQ(GetHelpTopic(), 3);
       EXPECT_EQ(g_camera->arrivalAction, CAMERA_ARRIVE_HELP_FIRST + 2);
       EXPECT_EQ(litTopics(), std::vector<int>{2});
     }},
    {"LeftAltAndZeroInHelpOpenTheWelcomeBoard", MODE_HELP, nullptr,
     {{0, DIK_LMENU, true}, {0, DIK_0, true}}, 100, [] { EXPECT_EQ(GetHelpTopic(), 10); }},
    {"KeypadZeroInHelpStartsTheWelcomeBoard", MODE_HELP, nullptr,
     {{0, DIK_NUMPAD0, true}}, 100,
     [] {
       // Zero counts as topic 10, so its arrival action lies 9 after the first.
       EXPECT_EQ(GetHelpTopic(), 10);
       EXPECT_EQ(g_camera->arrivalAction, CAMERA_ARRIVE_HELP_FIRST + 9);
     }},
    {"FullStopPostsNoScriptKey", MODE_LEARN, scriptWaitsForAKey,
     {{0, DIK_PERIOD, true}, {30, DIK_PERIOD, false}}, 200, [] { EXPECT_EQ(g_scriptKey, SCRIPT_KEY_NONE); }},
    {"MinusInALessonPostsItsScriptKey", MODE_LEARN, scriptWaitsForAKey,
     {{0, DIK_MINUS, true}}, 50, [] { EXPECT_EQ(g_scriptKey, SCRIPT_KEY_MINUS); }},
    {"FullStopTypesOncePerField", MODE_TEST, inTestWithAnswerLine,
     {{0, DIK_PERIOD, true}, {30, DIK_PERIOD, false}, {200, DIK_PERIOD, true}, {230, DIK_PERIOD, false}}, 50,
     [] {
       // The second press at 200 comes after release and interval, a timing at which a digit is
       // taken again. It is the field's point flag that refuses it, so the cursor stays at 1.
       EXPECT_EQ(g_boardGrid.cursorColumn[4], 1);
       EXPECT_EQ(g_boardGrid.pointFlag[4], 1);
     }},
    {"KeyGuideTakesLAsNo", MODE_KEY_GUIDE, scriptWaitsForAKey,
     {{0, DIK_L, true}}, 50, [] { EXPECT_EQ(g_scriptKey, SCRIPT_KEY_N); }},
    {"FInAnIdleTestCyclesTheFolder", MODE_TEST, [] { SetTestFolder(2); },
     {{0, DIK_F, true}, {30, DIK_F, false}, {200, DIK_F, true}}, 50, [] { EXPECT_EQ(GetTestFolder(), 1); }},
    {"FWithATestRunningDoesNothing", MODE_TEST, [] {
       // The folder is set to a known value so that a step in the cycle would show.
       SetTestFolder(1);
       g_board->testState = TEST_RUNNING;
     },
     {{0, DIK_F, true}}, 50, [] { EXPECT_EQ(GetTestFolder(), 1); }},
    {"HoldingABlocksCUntilItIsPressedAgain", MODE_OFF, nullptr,
     {{0, DIK_A, true}, {100, DIK_C, true}, {400, DIK_A, false}}, 500,
     [] { EXPECT_FLOAT_EQ(g_camera->targetPosition.x, modestest::presetPosition(VIEW_SLOT_BOARD).x); }},
    {"ArrowsWalkOnlyInLookMode", MODE_OFF, nullptr,
     {{0, DIK_LEFT, true}}, 100, [] { EXPECT_FLOAT_EQ(g_camera->turnRate, 0.0f); }},
    {"ArrowsActOnEveryPassInLookMode", MODE_OFF, [] { SetLookMouseMode(); },
     {{0, DIK_LEFT, true}, {0, DIK_UP, true}, {0, DIK_DOWN, true}}, 20,
     [] {
       // Left acts along with the other two, so the arrows are not a chain in which one key wins.
       // With Up and Down both held, Down is handled last and its rate stands.
       EXPECT_FLOAT_EQ(g_camera->turnRate, 4.0f);
       EXPECT_FLOAT_EQ(g_camera->pitchRate, 0.3f);  // down comes last
     }},
    {"TabMovesToTheNextAnswerSlot", MODE_TEST, [] {
       // Slot 2 is made the last one, so the two Tabs have somewhere to go; they are 200 ms apart,
       // so both pass the gate.
       g_testActive = 1;
       SetLastAnswerSlot(2);
     },
     {{0, DIK_TAB, true}, {30, DIK_TAB, false}, {200, DIK_TAB, true}, {230, DIK_TAB, false}}, 50,
     [] { EXPECT_EQ(GetAnswerSlot(), 2); }},
};

// Test names may hold letters, digits and underscores, and must be unique, so a case's name has to
// keep to that.
INSTANTIATE_TEST_SUITE_P(Keys, KeySnapshots, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

class Keys : public ModesTest {};

TEST_F(Keys, AHeldFKeyEntersTheTopicOnce) {
  toRoom();
  int entries = 0;
  seam::KeyDown(DIK_F2);
  for (int i = 0; i < 100; ++i) {
    // The light is put out before each pass, so finding it lit afterwards means that this very
    // pass entered the topic. Over 100 passes, half a second of holding, the sum must be 1.
    unlightAll();
    passes(modestest::PASS_MS);
    entries += lit(2);
  }
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(GetInteractionMode(), MODE_OFF);
  EXPECT_EQ(GetAppState(), TOPIC_ADDITION);
}

// The F row's gate is its own: a held F key neither holds back the other keys nor is held
// back by them, and two F presses apart by more than the interval both act.
TEST_F(Keys, TheFRowAndTheOtherKeysDoNotHoldEachOtherBack) {
  // Each half holds a key of one group well past the interval and then taps one of the other
  // group. Under a shared gate the held key would refuse the tap.
  toRoom();
  const float depth = GetBoardDepth();
  seam::KeyDown(DIK_F2);
  passes(300);
  tap(DIK_D);
  EXPECT_FLOAT_EQ(GetBoardDepth(), depth - 1.0f) << "a held F2 refused the D";
  seam::KeyUp(DIK_F2);
  passes(200);

  seam::KeyDown(DIK_D);
  passes(300);
  unlightAll();
  tap(DIK_F2);
  EXPECT_TRUE(lit(2)) << "a held D refused the F2";
  seam::KeyUp(DIK_D);
  // F9 is expected to light the same button as F2, so the light must be put out first; otherwise
  // the check would pass on what F2 left.
  unlightAll();
  tap(DIK_F9);
  EXPECT_TRUE(lit(2)) << "the second F press was refused";
}

TEST_F(Keys, FKeyIsIgnoredWhileTheMouseHoldsACharacter) {
  toRoom();
  g_boardGrid.SetMouseHeld(1);
  unlightAll();
  tap(DIK_F2);
  EXPECT_FALSE(lit(2));
}

// The fixture starts in the intro, so toRoom is not called. The flight and the pending event are
// set by hand so that their clearing can be seen, and the loop channel is first checked to be
// playing for the same reason.
TEST_F(Keys, F5DuringTheIntroStopsTheFlightAndBothChannelsAndStartsTheRoomTour) {
  ASSERT_EQ(GetAppState(), APP_STATE_INTRO);
  ASSERT_EQ(IsSoundChannelPlaying(SND_CHANNEL_LOOP), 1);
  g_camera->flying = 1;
  SetPendingTourEvent(4);
  tap(DIK_F5);
  EXPECT_EQ(GetAppState(), TOPIC_ADDITION);
  EXPECT_EQ(GetInteractionMode(), MODE_ROOM_TOUR);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_LOOP), 0);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
  EXPECT_EQ(g_camera->flying, 0);
  EXPECT_EQ(g_camera->route, TOUR_ROUTE_ENTRY);
  EXPECT_EQ(g_camera->tourActive, 1);
  EXPECT_EQ(GetPendingTourEvent(), 0);
}

TEST_F(Keys, OnlyEscapeAndTheFRowActInTheIntro) {
  ASSERT_EQ(GetAppState(), APP_STATE_INTRO);
  float depth = GetBoardDepth();
  tap(DIK_D);
  tap(DIK_INSERT);
  EXPECT_FLOAT_EQ(GetBoardDepth(), depth);
  EXPECT_EQ(g_insertMode, 0);
}

// Finishing the intro this way starts the tour. The refused keys are tried first, so that a mode
// or mouse change by one of them would show before the allowed keys are tapped.
TEST_F(Keys, DuringTheRoomTourOnlyDGMAndInsertAct) {
  ASSERT_EQ(FinishIntro(1, TOPIC_ADDITION), 1);
  ASSERT_EQ(GetInteractionMode(), MODE_ROOM_TOUR);
  passes(200);
  for (unsigned char dik : {DIK_H, DIK_T, DIK_K, DIK_L, DIK_O, DIK_S, DIK_V, DIK_NUMPAD3}) {
    tap(dik);
    EXPECT_EQ(GetInteractionMode(), MODE_ROOM_TOUR) << int(dik);
  }
  EXPECT_EQ(g_mouseMode, MOUSE_MODE_CURSOR);
  // The panel is stricter than the keyboard: the Insert button is refused here, while the Insert
  // key at the end of the test acts.
  clickButton(PANEL_BUTTON_HELP);
  clickButton(PANEL_BUTTON_INSERT);
  EXPECT_EQ(GetInteractionMode(), MODE_ROOM_TOUR);
  EXPECT_EQ(g_insertMode, 0);
  float depth = GetBoardDepth();
  tap(DIK_D);
  EXPECT_FLOAT_EQ(GetBoardDepth(), depth - 1.0f);
  tap(DIK_G);
  EXPECT_EQ(g_gridStyle, 1);
  tap(DIK_M);
  EXPECT_EQ(g_board->GetAnswerOption(), ANSWER_MANUAL);
  tap(DIK_INSERT);
  EXPECT_EQ(g_insertMode, 1);
}

// Built on AppTest because the application must still be loading, a state that is over once the
// intro has begun. The null renderer is chosen before InitApplication, which starts the display,
// and the environment's choice is given back for later tests.
class LoadingKeys : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    seam::d3d::SetCard({});
    seam::d3d::UseNullRenderer();
    ASSERT_EQ(InitApplication(nullptr, SW_SHOWNORMAL), 1);
  }
  void TearDown() override {
    AppTest::TearDown();
    seam::d3d::UseEnvironmentRenderer();
  }
  // Passes every 5 ms; true once the loop has taken WM_QUIT.
  bool passesUntilQuit(int ms) {
    // Messages and timers run before the input, as one pass. When the quit message comes, the
    // function returns without another ProcessInput, since the window is gone by then.
    for (int t = 0; t < ms; t += PASS_MS) {
      if (seam::RunForMs(PASS_MS, PASS_MS).quitCode.has_value()) return true;
      ProcessInput(GetAppState());
    }
    return false;
  }
  static constexpr int PASS_MS = modestest::PASS_MS;
};

TEST_F(LoadingKeys, F1DoesNothingAndEscapeClosesWithinASecond) {
  // The time before the first key shows that loading neither ends nor quits by itself within it,
  // so a later quit must come from Escape.
  ASSERT_FALSE(passesUntilQuit(1500));
  ASSERT_EQ(GetAppState(), APP_STATE_LOADING);
  int mode = GetInteractionMode();
  seam::KeyDown(DIK_F1);
  ASSERT_FALSE(passesUntilQuit(300));
  seam::KeyUp(DIK_F1);
  EXPECT_EQ(GetAppState(), APP_STATE_LOADING);
  EXPECT_EQ(GetInteractionMode(), mode);
  seam::KeyDown(DIK_ESCAPE);
  EXPECT_TRUE(passesUntilQuit(1000));
}

// Leaving a mode, changing the mouse mode and entering a mode from another: each row ends
// with the panel and the keys as a pupil would expect them.
struct ModeChangeCase;

// Declared ahead of its case type, since each names the other. The public wrappers are there
// because the rows are lambdas outside the class and cannot call the fixture's protected helpers.
class ModeChanges : public ModesTest, public ::testing::WithParamInterface<ModeChangeCase> {
 public:
  // The defaults release the key and then wait 200 ms, so that the next tap passes the gate.
  // Tap(key, 5, 0) gives a single pass instead, for rows that need just one.
  void Tap(unsigned char dik, int holdMs = 30, int afterMs = 200) { tap(dik, holdMs, afterMs); }
  void RightClick() { rightClick(); }
  void Click(int button) { clickButton(button); }
};

// run may check states on the way; check sees how things stand at the end.
struct ModeChangeCase {
  const char* name;
  std::function<void(ModeChanges&)> run;
  std::function<void()> check;
};

void PrintTo(const ModeChangeCase& c, std::ostream* os) { *os << c.name; }

TEST_P(ModeChanges, Row) {
  toRoom();
  GetParam().run(*this);
  GetParam().check();
}

const ModeChangeCase kModeChanges[] = {
    // O while a character is carried: the drag ends with the mode, so the keys that need a
    // free mouse work again at once.
    {"DragEndsWithTestMode",
     [](ModeChanges& t) {
       t.Tap(DIK_T);
       // Both fields are set as a real drag would leave them, and leaving the mode must clear
       // both. H proves it, because a mouse still held would refuse the key.
       g_boardGrid.SetMouseHeld(1);
       g_boardGrid.dragState = DRAG_CHARACTER;
       t.Tap(DIK_O);
       t.Tap(DIK_H);
     },
     [] {
       EXPECT_EQ(g_boardGrid.IsMouseHeld(), 0);
       EXPECT_EQ(g_boardGrid.dragState, DRAG_IDLE);
       EXPECT_EQ(GetInteractionMode(), MODE_HELP);
     }},
    {"CarryDigitDragEndsWithTestModeByThePanel",
     [](ModeChanges& t) {
       t.Click(PANEL_BUTTON_TEST);
       // The same rule for the other kind of drag and for leaving by the panel instead of O. T
       // entering test mode again shows that the mouse is free.
       g_boardGrid.SetMouseHeld(1);
       g_boardGrid.dragState = DRAG_SMALL_DIGIT;
       t.Click(PANEL_BUTTON_MODES_OFF);
       t.Tap(DIK_T);
     },
     [] {
       EXPECT_EQ(g_boardGrid.IsMouseHeld(), 0);
       EXPECT_EQ(GetInteractionMode(), MODE_TEST);
     }},
    {"AnchorLightFollowsTheSKeyBothWays",
     [](ModeChanges& t) {
       // The light is on in cursor mode and off in look mode. The first S goes to look mode, the
       // second comes back.
       t.Tap(DIK_S);
       EXPECT_FALSE(ModesTest::lit(PANEL_BUTTON_ANCHOR_VIEW));
       t.Tap(DIK_S);
     },
     [] {
       EXPECT_EQ(g_mouseMode, MOUSE_MODE_CURSOR);
       EXPECT_TRUE(ModesTest::lit(PANEL_BUTTON_ANCHOR_VIEW));
     }},
    {"AnchorLightFollowsTheRightButtonBothWays",
     [](ModeChanges& t) {
       t.RightClick();
       EXPECT_EQ(g_mouseMode, MOUSE_MODE_LOOK);
       EXPECT_FALSE(ModesTest::lit(PANEL_BUTTON_ANCHOR_VIEW));
       t.RightClick();
     },
     [] {
       EXPECT_EQ(g_mouseMode, MOUSE_MODE_CURSOR);
       EXPECT_TRUE(ModesTest::lit(PANEL_BUTTON_ANCHOR_VIEW));
     }},
    {"AnchorLightFollowsALookModeGivenBackAfterAMode",
     [](ModeChanges& t) {
       // Test mode puts the cursor back for its own use, so the light comes on, and O returns the
       // look mode chosen before. The light has to follow these changes too, not just those made
       // by key or button.
       t.Tap(DIK_S);
       t.Tap(DIK_T);
       EXPECT_TRUE(ModesTest::lit(PANEL_BUTTON_ANCHOR_VIEW));
       t.Tap(DIK_O);
     },
     [] {
       EXPECT_EQ(g_mouseMode, MOUSE_MODE_LOOK);
       EXPECT_FALSE(ModesTest::lit(PANEL_BUTTON_ANCHOR_VIEW));
     }},
    {"LookModeSurvivesTheKeyboardGuide",
     [](ModeChanges& t) {
       t.Tap(DIK_S);
       // The guide has no mouse mode of its own, so O must bring back the one remembered at entry
       // and not the current MOUSE_MODE_NONE.
       t.Tap(DIK_K);
       EXPECT_EQ(g_mouseMode, MOUSE_MODE_NONE);
       t.Tap(DIK_O);
     },
     [] { EXPECT_EQ(g_mouseMode, MOUSE_MODE_LOOK); }},
    {"LookModeSurvivesLearnMode",
     [](ModeChanges& t) {
       t.Tap(DIK_S);
       t.Tap(DIK_L);
       t.Tap(DIK_O);
     },
     [] { EXPECT_EQ(g_mouseMode, MOUSE_MODE_LOOK); }},
    {"LookModeSurvivesHelpStartedAgain",
     [](ModeChanges& t) {
       t.Tap(DIK_S);
       t.Tap(DIK_H);
       // Entering help while already in it must not store help's own mouse mode over the
       // remembered one, or O would give back the wrong mode.
       EnterHelpMode(1);  // the help button in help mode
       t.Tap(DIK_O);
     },
     [] { EXPECT_EQ(g_mouseMode, MOUSE_MODE_LOOK); }},
    // A keyboard whose read fails is taken as all keys up for that pass.
    {"FailedKeyboardReadStopsAHeldKey",
     [](ModeChanges& t) {
       seam::KeyDown(DIK_INSERT);
       t.Tap(DIK_RSHIFT, 5, 0);
       EXPECT_EQ(g_insertMode, 1);
       // One read fails while Insert is still down. The clock is moved without a pass, so that the
       // failure falls on the single ProcessInput below. Keeping the previous snapshot would leave
       // the key shown as held.
       seam::FailCall("IDirectInputDevice7::GetDeviceState(keyboard)", DIERR_GENERIC);
       seam::AdvanceMs(200);
       ProcessInput(GetAppState());
       EXPECT_EQ(g_keyState[DIK_INSERT], 0);
     },
     [] { EXPECT_EQ(g_insertMode, 1); }},
    // Look mode goes by the direction of each motion, however large the motions.
    {"HugeLookMotionsNeitherOverflowNorStop",
     [](ModeChanges& t) {
       t.RightClick();
       // Added up as int, four such motions would overflow, and INT_MIN has no positive
       // counterpart. Each counts as one step by its sign, so the turn rate is -4.0; the small
       // motion of -5 afterwards takes back one step and gives -3.0.
       for (int i = 0; i < 4; ++i) seam::MouseMove(INT_MAX, INT_MIN);
       t.Tap(DIK_RSHIFT, 5, 0);
       EXPECT_FLOAT_EQ(g_camera->turnRate, -4.0f);
       EXPECT_FLOAT_EQ(g_camera->pitchRate, -0.9f);
       seam::MouseMove(-5, 0);
       t.Tap(DIK_RSHIFT, 5, 0);
     },
     [] { EXPECT_FLOAT_EQ(g_camera->turnRate, -3.0f); }},
    {"HugeCursorMotionsStopAtTheLimits",
     [](ModeChanges& t) {
       // Two motions of INT_MAX exceed an int when summed, so the limits must hold without
       // overflow. Moving the mouse down ends at g_cursorMinY because the cursor's y axis points
       // up.
       seam::MouseMove(INT_MAX, INT_MAX);
       seam::MouseMove(INT_MAX, INT_MAX);
       t.Tap(DIK_RSHIFT, 5, 0);
     },
     [] {
       EXPECT_EQ(g_cursorX, g_cursorMaxX);
       EXPECT_EQ(g_cursorY, g_cursorMinY);
     }},
};

INSTANTIATE_TEST_SUITE_P(Modes, ModeChanges, ::testing::ValuesIn(kModeChanges),
                         [](const ::testing::TestParamInfo<ModeChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
