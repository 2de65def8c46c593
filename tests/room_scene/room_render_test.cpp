// The room render on a recording device after the tutor's own loading: the three light
// groups in order, the textures of the room's passes, the frame of a state that is no
// topic, the scales drawn where they stand, and a topic re-entry that keeps every texture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/pending_room.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/room/sphere_mesh.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/shell/display.h"
#include "sumroom/shell/lights.h"
#include "sumroom/shell/winmain.h"
#include "tests/support/tutor_room.h"
#include "tests/support/recording_device.h"

namespace {

class RoomRender : public roomtest::TutorInRoom {
 protected:
  void SetUp() override {
    TutorInRoom::SetUp();
    seam::d3d::UseNullRenderer();
    LoadIntoRoom();
    if (HasFatalFailure()) return;
    g_camera->StartTour(0, 0, 0, 0, 0);
    SetInteractionMode(MODE_OFF);
  }
  void TearDown() override {
    if (real_) g_d3dDevice = real_;
    TutorInRoom::TearDown();
  }
  // One update and render drawn on a fresh recorder.
  RecordingDevice& frame() {
    if (!real_) real_ = g_d3dDevice;
    recorder_ = RecordingDevice{};
    g_d3dDevice = &recorder_;
    UpdateRoomScene(0.016f);
    RenderRoomScene(0.016f);
    g_d3dDevice = real_;
    return recorder_;
  }
  IDirect3DDevice7* real_ = nullptr;
  RecordingDevice recorder_;
};

TEST_F(RoomRender, ThreeLightGroupsInTheirOrder) {
  for (int& usable : g_lightUsable) usable = 1;
  RecordingDevice& r = frame();
  const int normalise = [&] {
    for (size_t i = 0; i < r.events.size(); ++i)
      if (r.events[i].kind == DeviceEvent::STATE && r.events[i].index == D3DRENDERSTATE_NORMALIZENORMALS &&
          r.events[i].value == TRUE)
        return static_cast<int>(i);
    return -1;
  }();
  const int order[] = {
      normalise,
      r.FirstLight(1, TRUE),
      r.FirstDrawOf(g_earthMesh->vertices),
      r.FirstDrawOf(g_moonMesh->vertices),
      r.FirstLight(1, FALSE),
      r.FirstLight(2, TRUE),
      r.FirstDrawOf(g_roomBoxes[ROOM_BOX_BOARD]->vertices + 4),  // face 1 is drawn first
      r.FirstDrawOf(g_roomBoxes[28]->vertices + 4),
      r.FirstLight(2, FALSE),
      r.FirstLight(0, TRUE),
      r.FirstDrawOf(g_roomBoxes[19]->vertices + 4),             // the floor opens the room
      r.FirstDrawOf(g_roomBoxes[ROOM_BOX_CHART]->vertices + 4), // the chart closes it
      r.FirstDrawOf(g_starsMesh->vertices),
      r.FirstLight(0, FALSE),
  };
  for (size_t i = 0; i < std::size(order); ++i) {
    ASSERT_GE(order[i], 0) << "step " << i << " missing";
    if (i) {
      EXPECT_LT(order[i - 1], order[i]) << "step " << i;
    }
  }
  const DeviceEvent& earth = r.events[static_cast<size_t>(order[2])];
  EXPECT_EQ(earth.texture, GetNamedTextureSurface("earth.bmp"));
  EXPECT_EQ(earth.vertexCount, 1178u);
  EXPECT_EQ(r.events[static_cast<size_t>(order[6])].texture, GetNamedTextureSurface("board.bmp"));
  EXPECT_EQ(r.events[static_cast<size_t>(order[7])].texture, GetNamedTextureSurface("door.bmp"));
  EXPECT_EQ(r.events[static_cast<size_t>(order[10])].texture, GetNamedTextureSurface("floor1.bmp"));
  EXPECT_EQ(r.events[static_cast<size_t>(order[11])].texture, GetNamedTextureSurface("timestable1.bmp"));
  EXPECT_NE(GetNamedTextureSurface("floor1.bmp"), nullptr);
}

// A model whose load failed is an empty model: it is updated and drawn like any other and
// draws nothing.
TEST_F(RoomRender, EmptyModelsDrawNothing) {
  for (int& usable : g_lightUsable) usable = 1;
  for (CModelFile** slot : {&g_robotModel, &g_clockModel}) {
    delete *slot;
    *slot = new CModelFile;
  }
  RecordingDevice& r = frame();
  const int lightOn = r.FirstLight(2, TRUE);
  const int board = r.FirstDrawOf(g_roomBoxes[ROOM_BOX_BOARD]->vertices + 4);
  ASSERT_GE(lightOn, 0);
  ASSERT_GT(board, lightOn);
  for (int i = lightOn; i < board; ++i) EXPECT_NE(r.events[static_cast<size_t>(i)].kind, DeviceEvent::DRAW) << i;
}

TEST_F(RoomRender, WithoutUsableLightsNoLightOrLightingIsTouched) {
  for (int& usable : g_lightUsable) usable = 0;
  RecordingDevice& r = frame();
  for (const DeviceEvent& e : r.events) {
    EXPECT_NE(e.kind, DeviceEvent::LIGHT);
    if (e.kind == DeviceEvent::STATE) {
      EXPECT_NE(e.index, D3DRENDERSTATE_LIGHTING);
    }
  }
  EXPECT_GT(r.draws.size(), 100u);
}

TEST_F(RoomRender, TheChartTakesTheColourSchemesTimesTable) {
  const struct { int group; const char* texture; } rows[] = {
      {0, "timestable1.bmp"}, {1, "timestable2.bmp"}, {2, "timestable3.bmp"},
      {3, "timestable1.bmp"}, {-1, "timestable1.bmp"},
  };
  for (const auto& row : rows) {
    g_colourSchemeGroup = row.group;
    RecordingDevice& r = frame();
    const int chart = r.FirstDrawOf(g_roomBoxes[ROOM_BOX_CHART]->vertices + 4);
    ASSERT_GE(chart, 0);
    EXPECT_EQ(r.events[static_cast<size_t>(chart)].texture, GetNamedTextureSurface(row.texture)) << row.group;
  }
}

TEST_F(RoomRender, AStateThatIsNoTopicRecordsTheBadCaseAndDoesNotPresent) {
  const uint64_t flips = seam::d3d::GetCounts().flips;
  frame();
  EXPECT_EQ(seam::d3d::GetCounts().flips, flips + 1);
  SetAppState(APP_STATE_INTRO);
  frame();
  EXPECT_STREQ(g_errorText, "Bad Render case");
  EXPECT_EQ(seam::d3d::GetCounts().flips, flips + 1);
  g_errorText = nullptr;
  SetAppState(TOPIC_ADDITION);
}

// In the balance lesson the scales are drawn whenever the lesson is active, also on frames
// when its script does not run and no tick placed them: they stand on the second table.
TEST_F(RoomRender, TheScalesAreDrawnOnTheSecondTableNotAtTheOrigin) {
  ASSERT_NE(g_scalesModel, nullptr);
  SetInteractionMode(MODE_LEARN);
  SetLessonNumber(LESSON_EQUALS_SIGN);
  const size_t without = frame().draws.size();
  g_lessonActive = 1;
  ASSERT_EQ(IsScriptRunning(), 0);
  std::vector<DeviceEvent> draws = frame().draws;
  ASSERT_GT(draws.size(), without);
  for (size_t i = without; i < draws.size(); ++i) {
    const D3DMATRIX& w = draws[i].world;
    EXPECT_NEAR(w._41, 360.0f, 150.0f) << i;
    EXPECT_NEAR(w._42, 330.0f, 120.0f) << i;
    EXPECT_NEAR(w._43, 2150.0f, 150.0f) << i;
  }
}

// Entering the topic again deletes the station (and the textures it names) and restores
// the robot's and room's textures: the next frame draws exactly as textured as before.
TEST_F(RoomRender, ATopicReentryKeepsEveryDrawnModelTextured) {
  auto untextured = [](const std::vector<DeviceEvent>& draws) {
    std::vector<const void*> v;
    for (const DeviceEvent& d : draws)
      if (!d.texture && d.type != D3DPT_LINELIST) v.push_back(d.vertices);
    return v;
  };
  const std::vector<DeviceEvent> before = frame().draws;
  ASSERT_EQ(ChangeAppState(TOPIC_ADDITION, MODE_KEEP), 1);
  EXPECT_EQ(g_stationModel, nullptr);
  const std::vector<DeviceEvent> after = frame().draws;
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(untextured(after), untextured(before));
  for (const char* name : {"robotbody.bmp", "wallside1.bmp", "door.bmp", "table.bmp", "earth.bmp", "moon.bmp",
                           "stars.bmp", "whitegray.bmp", "floor1.bmp"})
    EXPECT_NE(GetNamedTextureSurface(name), nullptr) << name;
}

}  // namespace
