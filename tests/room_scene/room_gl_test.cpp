// The room through the gl renderer, after the tutor's own loading: one picture from each of
// the camera's fourteen preset views, written into the build tree to be looked at, and
// pixel checks of what must stand where.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/seam_d3d.h"
#include "platform/d3d/d3d_layer.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/shell/state_chain.h"
#include "sumroom/shell/winmain.h"
#include "tests/support/tutor_room.h"

namespace {

class RoomGl : public roomtest::TutorInRoom {
 protected:
  void SetUp() override {
    TutorInRoom::SetUp();
    seam::d3d::UseGlRenderer();
  }
  // The first room entry, the entry tour stopped, in the free room.
  static void enterRoom() {
    LoadIntoRoom();
    if (HasFatalFailure()) return;
    g_camera->StartTour(0, 0, 0, 0, 0);
    SetInteractionMode(MODE_OFF);
    g_panelVisible = 0;  // the intro's panel would cover the board's middle
  }
};

TEST_F(RoomGl, EveryPresetViewIsDrawnAndWrittenToBeLookedAt) {
  enterRoom();
  for (int n = 0; n < CAMERA_PRESET_COUNT; ++n) {
    FrameFrom(n);
    const std::string png = std::string(SUMROOM_BINARY_DIR) + "/room_preset_" + std::to_string(n) + ".png";
    EXPECT_TRUE(platform::d3d::SaveScreenshot(png)) << n;
    if (n != 0) continue;
    // The board view: the board's green face everywhere inside its frame, no wall through it.
    seam::d3d::BackBuffer bb;
    ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
    ASSERT_EQ(bb.width, 800);
    for (int y = 100; y <= 480; y += 38)
      for (int x = 130; x <= 670; x += 54) {
        const auto p = bb.At(x, y);
        EXPECT_TRUE(p[1] > p[0] && p[1] > p[2]) << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " "
                                                << int(p[2]);
      }
  }
  EXPECT_EQ(g_errorText, nullptr);
}

// The keyboard guide turns the lowered screen's picture by rewriting its texture coordinates
// in place: each frame shows the band set last, never the one the renderer sent before.
TEST_F(RoomGl, TheScreensPictureFollowsItsRewrittenCoordinates) {
  enterRoom();
  CRoomBox* screen = g_roomBoxes[ROOM_BOX_SCREEN];
  ASSERT_NE(screen, nullptr);
  screen->screenY = SCREEN_LOW_Y;  // in front of the board
  auto shown = [&](int band) {
    if (band == 2) screen->SetFaceUVs(0, 0, 1, 1, 0.726f, 0.363f, 0.726f, 0.363f);
    else screen->SetFaceUVs(0, 0, 1, 1, 0.363f, 0.0f, 0.363f, 0.0f);
    FrameFrom(0);
    seam::d3d::BackBuffer bb;
    EXPECT_TRUE(seam::d3d::ReadBackBuffer(bb));
    return bb;
  };
  // Pixels over the screen's middle, where the two bands of the keyboard picture differ.
  auto differing = [](const seam::d3d::BackBuffer& a, const seam::d3d::BackBuffer& b) {
    int n = 0;
    for (int y = 150; y <= 450; y += 10)
      for (int x = 150; x <= 650; x += 10)
        if (a.At(x, y) != b.At(x, y)) ++n;
    return n;
  };
  const auto first = shown(1);
  EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/room_screen_band1.png"));
  const auto second = shown(2);
  EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/room_screen_band2.png"));
  const auto again = shown(1);
  EXPECT_GT(differing(first, second), 100) << "the second band is drawn";
  EXPECT_EQ(differing(first, again), 0) << "and the first again";
  EXPECT_EQ(g_errorText, nullptr);
}

// The loaded textures are held by GL alone (no surface keeps its pixels) and were all sent
// during loading; a topic re-entry, which deletes the station's textures and makes the
// robot's and room's again from their bitmaps, draws the very same pictures.
TEST_F(RoomGl, TexturesLiveInGlAloneAndATopicReentryDrawsTheSamePictures) {
  enterRoom();
  EXPECT_EQ(seam::d3d::GetCounts().surfacePixelBytes, 0u);
  // The door and the left wall's charts, the window with Earth, Moon and stars, the far
  // wall's chart: nothing that moves by itself (robot, clock) or lights up (panel).
  const CameraView views[] = {{{1000, 500, 350}, {0, 1.5708f, 0}},
                              {{1700, 500, 1450}, {0, -1.5708f, 0}},
                              {{1200, 450, 900}, {0.1f, 3.14159f, 0}}};
  auto pictures = [&] {
    std::vector<seam::d3d::BackBuffer> out;
    for (const CameraView& v : views) {
      g_camera->position = v.position;
      g_camera->angles = v.angles;
      UpdateRoomScene(0.0f);
      RenderRoomScene(0.0f);
      out.emplace_back();
      EXPECT_TRUE(seam::d3d::ReadBackBuffer(out.back()));
    }
    return out;
  };
  seam::d3d::ResetCounts();
  const auto before = pictures();
  EXPECT_EQ(seam::d3d::GetCounts().textureUploads, 0u) << "every texture was sent while loading";
  ASSERT_EQ(ChangeAppState(TOPIC_ADDITION, MODE_KEEP), 1);
  g_panelVisible = 0;
  const auto after = pictures();
  for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(before[i].rgba == after[i].rgba) << "view " << i;
  EXPECT_EQ(seam::d3d::GetCounts().surfacePixelBytes, 0u);
  EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/room_window_after_reentry.png"));
  EXPECT_EQ(g_errorText, nullptr);
}

// Two views over the room from its near corners, the second in the balance lesson, so that
// the robot, the tables, the computer, the clock and the scales can be seen where they stand.
TEST_F(RoomGl, OverviewsShowTheFurnitureWhereItStands) {
  enterRoom();
  struct Shot {
    const char* name;
    CameraView view;
    bool lesson3;
  };
  const Shot shots[] = {
      {"room_overview_right.png", {{300, 800, 250}, {-0.3f, -0.62f, 0}}, false},
      {"room_overview_left_lesson3.png", {{2100, 800, 600}, {-0.35f, 0.75f, 0}}, true},
  };
  for (const Shot& s : shots) {
    if (s.lesson3) {
      SetInteractionMode(MODE_LEARN);
      SetLessonNumber(LESSON_EQUALS_SIGN);
      g_lessonActive = 1;
    }
    g_camera->position = s.view.position;
    g_camera->angles = s.view.angles;
    UpdateRoomScene(0.016f);
    RenderRoomScene(0.016f);
    EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/" + s.name));
  }
  EXPECT_EQ(g_errorText, nullptr);
}

// Every preset, the overviews and views all round the room, some closer to a wall than the
// near plane lies.
std::vector<CameraView> RoundTheRoom() {
  std::vector<CameraView> views;
  for (int n = 0; n < CAMERA_PRESET_COUNT; ++n) views.push_back(g_camera->presetViews[n]);
  views.push_back({{300, 800, 250}, {-0.3f, -0.62f, 0}});
  views.push_back({{2100, 800, 600}, {-0.35f, 0.75f, 0}});
  for (const D3DVECTOR eye : {D3DVECTOR{600, 500, 600}, D3DVECTOR{1800, 300, 1900}, D3DVECTOR{2380, 900, 1200},
                              D3DVECTOR{1200, 500, 2394}, D3DVECTOR{900, 400, 15}})
    for (int yaw = 0; yaw < 8; ++yaw)
      for (const float pitch : {-0.6f, 0.0f, 0.6f}) views.push_back({eye, {pitch, yaw * 0.7854f, 0}});
  return views;
}

struct Drawn {
  seam::d3d::BackBuffer picture;
  seam::d3d::Counts counts;
};

// The room from a view after an update: models and moving boxes are placed for one drawing.
// The robot does not turn its head to the eye, so that drawings of one view see one room;
// each is drawn, none shown again as the last.
Drawn DrawFrom(const CameraView& view) {
  g_robotIdleLook = 0;
  platform::d3d::SetFrameReuse(false);
  g_camera->position = view.position;
  g_camera->angles = view.angles;
  UpdateRoomScene(0.0f);
  seam::d3d::ResetCounts();
  RenderRoomScene(0.0f);
  Drawn d;
  d.counts = seam::d3d::GetCounts();
  EXPECT_TRUE(seam::d3d::ReadBackBuffer(d.picture));
  return d;
}

// Stars, earth and moon are left out of the views the walls hide them from, and no picture
// shows it: each view is drawn both ways (door open after the presets, so that its gap
// shows the outside) and compared.
TEST_F(RoomGl, TheOutsideIsLeftOutOnlyWhereTheWallsHideIt) {
  enterRoom();
  CRoomBox* door = g_roomBoxes[ROOM_BOX_DOOR];
  ASSERT_NE(door, nullptr);
  const std::vector<CameraView> views = RoundTheRoom();
  int left = 0;
  for (size_t i = 0; i < views.size(); ++i) {
    door->sliding = i >= CAMERA_PRESET_COUNT ? 1 : 0;
    door->slideDistance = door->sliding ? DOOR_SLIDE_MAX : 0.0f;
    DrawOutsideAlways(true);
    const Drawn all = DrawFrom(views[i]);
    DrawOutsideAlways(false);
    const Drawn some = DrawFrom(views[i]);
    EXPECT_TRUE(all.picture.rgba == some.picture.rgba) << "view " << i;
    if (some.counts.draws < all.counts.draws) ++left;
    if (i == 0) {
      EXPECT_LT(some.counts.draws, all.counts.draws) << "the board view leaves the outside out";
    }
  }
  EXPECT_GE(left, 12) << "the board views at least";
  EXPECT_LT(left, static_cast<int>(views.size()));
  EXPECT_EQ(g_errorText, nullptr);
}

// The renderer's nearest-first order of opaque draws leaves every picture as the tutor's own
// order draws it, and moves draws in the board's view.
TEST_F(RoomGl, NearestFirstDrawsThePicturesOfTheTutorsOrder) {
  enterRoom();
  const std::vector<CameraView> views = RoundTheRoom();
  for (size_t i = 0; i < views.size(); ++i) {
    platform::d3d::SetDrawReorder(false);
    const Drawn given = DrawFrom(views[i]);
    platform::d3d::SetDrawReorder(true);
    const Drawn near = DrawFrom(views[i]);
    EXPECT_TRUE(given.picture.rgba == near.picture.rgba) << "view " << i;
    EXPECT_EQ(given.counts.movedDraws, 0u);
    if (i == 0) {
      EXPECT_GT(near.counts.movedDraws, 0u);
    }
  }
  EXPECT_EQ(g_errorText, nullptr);
}

}  // namespace
