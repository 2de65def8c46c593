// The room after the tutor's own five load stages (null renderer): boxes, board rectangle,
// viewpoints, cursor limits, panel buttons, meshes and the moving boxes; and the loading's
// exact text when one model or bitmap resource is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/res/content_ids.h"
#include "platform/testing/seam_d3d.h"
#include "platform/res/resources.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/pending_room.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/scales.h"
#include "sumroom/room/sphere_mesh.h"
#include "sumroom/shell/winmain.h"
#include "tests/support/tutor_room.h"

namespace {

// Runs the tutor's loading on a null renderer and compares the room it leaves behind with fixed
// numbers. RoomScene only prepares the environment; the tests start the loading themselves,
// because the missing-resource cases must hide something before it begins. RoomPanel and
// RoomMissing reuse that fixture with a table of cases, one fresh run for each row. This helper
// checks the three components separately without stopping the test, so one failure shows which
// axes are off, and the text names the vector.
void ExpectVector(const D3DVECTOR& v, float x, float y, float z, const std::string& what) {
  EXPECT_FLOAT_EQ(v.x, x) << what;
  EXPECT_FLOAT_EQ(v.y, y) << what;
  EXPECT_FLOAT_EQ(v.z, z) << what;
}

class RoomScene : public roomtest::TutorInRoom {
 protected:
  void SetUp() override {
    TutorInRoom::SetUp();
    seam::d3d::UseNullRenderer();
  }
  void TearDown() override {
    TutorInRoom::TearDown();
    // Undoes the hiding done by a RoomMissing case, so that later tests in the same process find
    // their resources again.
    platform::res::RestoreAll();
  }
};

TEST_F(RoomScene, StateAfterTheFiveStages) {
  LoadIntoRoom();
  for (int i = 0; i < ROOM_BOX_COUNT; ++i) {
    // Stops the test on a null box, because the next line reads through the pointer.
    ASSERT_NE(g_roomBoxes[i], nullptr) << i;
    EXPECT_EQ(g_roomBoxes[i]->kind, i);
  }
  D3DVECTOR v{};
  ExpectVector(*g_roomBoxes[ROOM_BOX_BOARD]->GetPosition(&v), 850, 230, 2390, "board box");
  ExpectVector(*g_roomBoxes[ROOM_BOX_BOARD]->GetRotation(&v), 0, 3.1415927f / 2, 0, "board turn");
  // The grid's left and bottom edges are the board box's own x and y, 850 and 230. With 1550 and
  // 770 opposite, the writing area is 700 wide and 540 high.
  EXPECT_EQ(g_boardGrid.GetLeft(), 850);
  EXPECT_EQ(g_boardGrid.GetRight(), 1550);
  EXPECT_EQ(g_boardGrid.GetBottom(), 230);
  EXPECT_EQ(g_boardGrid.GetTop(), 770);

  ASSERT_NE(g_camera, nullptr);
  ExpectVector(g_camera->presetViews[0].position, 1200, 500, 1584, "preset 0");
  ExpectVector(g_camera->presetViews[1].position, 1200, 500, 1424, "preset 1");
  ExpectVector(g_camera->presetViews[7].position, 1200, 500, 1594, "preset 7");
  ExpectVector(g_camera->presetViews[13].angles, 0, 3 * 3.1415927f / 2, 0, "preset 13");
  ExpectVector(g_camera->savedView.position, 1200, 500, 1584, "saved view");
  ExpectVector(g_robotHomePlacement.position, 1770, 5, 2224, "robot home");
  ExpectVector(g_robotBoardPlacement.position, 1490, 5, 2170, "robot at the board");
  ExpectVector(g_table2Position, 450, 0, 1930, "second table");
  ExpectVector(g_scalesPosition, 360, 276, 2150, "scales on the second table");
  ExpectVector(g_computerPosition, 2150, 276, 2070, "computer");

  // The cursor starts in the middle of the board: (850 + 1550) / 2 = 1200 and (230 + 770) / 2 =
  // 500.
  EXPECT_EQ(g_cursorX, 1200);
  EXPECT_EQ(g_cursorY, 500);
  // Sideways the cursor may leave the board by 80 units: 850 - 80 = 770 and 1550 + 80 = 1630. That
  // lets it reach the hit rectangles of the panel buttons on both sides. Vertically it stays
  // within the board, from 254 to 770.
  EXPECT_EQ(g_cursorMinX, 770);
  EXPECT_EQ(g_cursorMaxX, 1630);
  EXPECT_EQ(g_cursorMinY, 254);
  EXPECT_EQ(g_cursorMaxY, 770);
  ExpectVector(g_boardGrid.cursorPos, 1550, 230, 2372, "3D cursor parked at the lower right");

  ASSERT_NE(g_earthMesh, nullptr);
  for (SphereMesh* m : {g_earthMesh, g_moonMesh, g_starsMesh, g_ballMesh}) {
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->vertexCount, 1178);
    EXPECT_EQ(m->indexCount, 6912);
  }
}

// Every later entry into the topic loads nothing and starts no tour, but puts the scales
// back on the second table and resets them.
TEST_F(RoomScene, ALaterTopicEntryOnlyPlacesTheScalesAgain) {
  LoadIntoRoom();
  CModelFile* scales = g_scalesModel;
  ASSERT_NE(scales, nullptr);
  EXPECT_EQ(g_scalesLoadPending, 0);
  // Both values are spoiled on purpose, so that the checks below pass only if the entry writes
  // them again.
  g_scalesPosition = {0, 0, 0};
  g_leftPanCount = 3;
  g_camera->StartTour(0, 0, 0, 0, 0);
  ASSERT_EQ(ChangeAppState(TOPIC_ADDITION, MODE_KEEP), 1);
  // The same pointer as before shows that the model was kept and not loaded a second time.
  EXPECT_EQ(g_scalesModel, scales);
  ExpectVector(g_scalesPosition, 360, 276, 2150, "scales placed again");
  EXPECT_EQ(g_leftPanCount, 0);
  EXPECT_EQ(g_camera->tourActive, 0);
}

// Expected place of one panel button. Depth is not listed, as the test expects z = 2440 for each
// of them. The rectangle is written xMin, yMax, xMax, yMin, so its second number is larger than
// its fourth.
struct ButtonCase {
  int index;
  float x, y;
  PanelHitRect hit;
};

class RoomPanel : public RoomScene, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(RoomPanel, ButtonStandsBesideTheBoardWithItsHitRectangle) {
  LoadIntoRoom();
  const ButtonCase& c = GetParam();
  CPanelButton* b = g_panelButtons[c.index];
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetIndex(), c.index);
  ExpectVector(b->position, c.x, c.y, 2440, "position");
  // The up matrix carries the board's turn: the front face (local +x) faces the room (-z).
  EXPECT_NEAR(b->upMatrix._13, -1.0f, 1e-6f);
  // A pressed button sits 10 units deeper than its resting z of 2440, away from the room, which
  // lies towards -z.
  EXPECT_FLOAT_EQ(b->pressedMatrix._43, 2450.0f);
  const PanelHitRect& r = g_panelHitRects[c.index];
  EXPECT_EQ(r.xMin, c.hit.xMin);
  EXPECT_EQ(r.yMax, c.hit.yMax);
  EXPECT_EQ(r.xMax, c.hit.xMax);
  EXPECT_EQ(r.yMin, c.hit.yMin);
}

// The vertical hit range follows from y in each row: y + 36 down to y - 16, so 230 gives 266 and
// 214. Buttons stand 60 apart and the ranges are 52 high, which leaves 8 units between neighbours.
// The x limits follow no such rule and differ between rows. Index order is not quite height order:
// button 16 stands at 710, above button 17 at 650.
INSTANTIATE_TEST_SUITE_P(
    All, RoomPanel,
    ::testing::Values(ButtonCase{0, 750, 230, {750, 266, 830, 214}}, ButtonCase{1, 750, 290, {770, 326, 830, 274}},
                      ButtonCase{2, 750, 350, {770, 386, 830, 334}}, ButtonCase{3, 750, 410, {770, 446, 830, 394}},
                      ButtonCase{4, 750, 470, {770, 506, 830, 454}}, ButtonCase{5, 750, 530, {770, 566, 830, 514}},
                      ButtonCase{6, 750, 590, {770, 626, 825, 574}}, ButtonCase{7, 750, 650, {765, 686, 825, 634}},
                      ButtonCase{8, 750, 710, {765, 746, 825, 694}}, ButtonCase{9, 1588, 230, {1588, 266, 1668, 214}},
                      ButtonCase{10, 1588, 290, {1608, 326, 1668, 274}},
                      ButtonCase{11, 1588, 350, {1608, 386, 1668, 334}},
                      ButtonCase{12, 1588, 410, {1608, 446, 1668, 394}},
                      ButtonCase{13, 1588, 470, {1608, 506, 1668, 454}},
                      ButtonCase{14, 1588, 530, {1608, 566, 1668, 514}},
                      ButtonCase{15, 1588, 590, {1608, 626, 1668, 574}},
                      ButtonCase{16, 1588, 710, {1608, 746, 1668, 694}},
                      ButtonCase{17, 1588, 650, {1608, 686, 1668, 634}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return "Button" + std::to_string(info.param.index); });

TEST_F(RoomScene, DoorSlidesAt280AndTheScreenMovesAt160UnitsASecond) {
  LoadIntoRoom();
  CRoomBox* door = g_roomBoxes[ROOM_BOX_DOOR];
  door->StartSlide();
  door->Update(0.5f);
  // Half a second at 280 units a second gives 140, and the door's z falls by the same amount from
  // -100.
  EXPECT_FLOAT_EQ(door->slideDistance, 140.0f);
  EXPECT_FLOAT_EQ(door->drawingMatrix._43, -100.0f - 140.0f);
  // Uncapped, the distance would be 140 + 1.5 * 280 = 560, so this step runs well past the stop at
  // 433.
  door->Update(1.5f);
  EXPECT_FLOAT_EQ(door->slideDistance, 433.0f);  // capped

  CRoomBox* screen = g_roomBoxes[ROOM_BOX_SCREEN];
  EXPECT_FLOAT_EQ(screen->screenY, 1010.0f);
  screen->StartLowering();
  screen->Update(0.5f);
  // Half a second at 160 units a second takes 80 off the starting height of 1010.
  EXPECT_FLOAT_EQ(screen->screenY, 930.0f);
  EXPECT_FLOAT_EQ(screen->drawingMatrix._42, 930.0f);
  // Five more seconds would lower the screen by 800, to 130, so the stop at 280 is reached on the
  // way. Arriving there also clears the lowering flag.
  for (int i = 0; i < 20; ++i) screen->Update(0.25f);
  EXPECT_FLOAT_EQ(screen->screenY, 280.0f);
  EXPECT_EQ(screen->screenLowering, 0);
}

// One missing resource ends the loading with that slot's own text, and nothing later runs.
struct MissingCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  int modelId;         // 0: a bitmap is missing instead
  // Read only when modelId is 0, so the model rows leave it null.
  const char* bitmap;
  int detail;          // the userdata's detail level: 1 high models, 0 low
  // Compared exactly, with its odd capitals and any trailing blank, as in the two Q rows.
  const char* text;
};

class RoomMissing : public RoomScene, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(RoomMissing, LoadingEndsWithTheSlotsText) {
  const MissingCase& c = GetParam();
  // The hiding, and the card below, must come before InitApplication, since start-up can already
  // load resources and fail on them.
  if (c.modelId) platform::res::HideModel(c.modelId);
  else platform::res::HideBitmap(c.bitmap);
  if (c.detail == 0) {
    seam::d3d::Card card;
    card.vidMemTotal = 8u * 1024u * 1024u;  // not enough for high detail
    seam::d3d::SetCard(card);
  }
  // Any result other than 1 means that start-up itself failed; there is then nothing to run, and
  // the text is read straight away.
  const int started = InitApplication(nullptr, SW_SHOWNORMAL);
  if (started == 1) {
    seam::RunForMs(20000, 5);
    // If the run gets as far as the intro, the intro is ended so that the way into the topic is
    // tried too.
    if (GetAppState() == APP_STATE_INTRO) FinishIntro(1, TOPIC_ADDITION);
  }
  // A failing start-up leaves the text; a failing timer stage closes, and the report shows it.
  std::string text = g_errorText ? g_errorText : "";
  if (text.empty()) {
    auto boxes = seam::MessageBoxes();
    // Stops here when no box was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().caption, "Sumsprout Error Report");
    text = boxes.back().text;
  }
  EXPECT_EQ(text, c.text);
}

// The second argument of LetterModelId runs opposite to the detail column: 0 goes with high detail
// (1) and 1 with low detail (0). A new row has to keep the pair matched, or it hides a model that
// this run does not load. The letter index counts from A, so Q is 16.
INSTANTIATE_TEST_SUITE_P(
    All, RoomMissing,
    ::testing::Values(MissingCase{"StarsBitmap", 0, "stars.bmp", 1, "LoadingScreen. Unable to create texture"},
                      MissingCase{"LetterQHigh", LetterModelId('Q' - 'A', 0), nullptr, 1, "Unable to load Q letter "},
                      MissingCase{"LetterQLow", LetterModelId('Q' - 'A', 1), nullptr, 0, "Unable to load Q letter "},
                      MissingCase{"Station", IDX_STATION, nullptr, 1, "Unable to load Space Station"},
                      MissingCase{"Digit7", DigitModelId(7, 0), nullptr, 1, "Unable to load number 7 X file"},
                      MissingCase{"Clock", IDX_CLOCK, nullptr, 1, "Unable To load Clock X file"},
                      MissingCase{"Robot", IDX_ROBOT, nullptr, 1, "Unable To load robot"},
                      MissingCase{"Computer", IDX_COMPUTER, nullptr, 1, "Unable To load computer X file"},
                      MissingCase{"Apostrophe", IDX_APOSTROPHE.high, nullptr, 1, "Unable to load Apost X file"},
                      MissingCase{"Scales", IDX_SCALES, nullptr, 1, "Unable To load Scales X file"},
                      MissingCase{"ControlBitmap", 0, "cntl5.bmp", 1, "Unable to load a texture"},
                      MissingCase{"RoomBitmap", 0, "floor1.bmp", 1, "Unable to load a texture"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

}  // namespace
