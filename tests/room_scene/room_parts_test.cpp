// The room's pieces on their own: box faces and motions, lift requests, panel buttons'
// atlas cells and draws, the procedural meshes and the angle-sector and shape rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sumroom/board/text_panel.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/room/panel_button.h"
#include "sumroom/room/question_shapes.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/room/sphere_mesh.h"
#include "sumroom/shell/panel_lights.h"
#include "tests/shell/app_test_support.h"
#include "tests/support/recording_device.h"

namespace {

// Pins down how the room's pieces behave, working on their numbers and recorded draw calls and
// without comparing pictures. The fixture resets the global state before each test and afterwards
// frees the boxes, buttons and sphere meshes that a test left in globals. Pieces are either built
// on the stack or made by BuildRoom, which has to run before anything reads g_roomBoxes. The
// interaction mode is global too, and topic buttons and angle sectors read it while being called,
// so tests set it before the call it should affect.
class RoomParts : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    apptest::ResetRunGlobals();
  }
  void TearDown() override {
    // The loop variable is a reference to the array's own pointer, so the null is stored in the
    // global and no later test can use or delete the same box again. Slots that were never filled
    // are null, which delete accepts.
    for (CRoomBox*& b : g_roomBoxes) {
      delete b;
      b = nullptr;
    }
    for (CPanelButton*& b : g_panelButtons) {
      delete b;
      b = nullptr;
    }
    for (SphereMesh** m : {&g_earthMesh, &g_moonMesh, &g_starsMesh, &g_ballMesh}) FreeSphereMesh(*m);
  }
};

CRoomBox Box(int kind) { return CRoomBox({0, 0, 0}, {10, 20, 30}, {0, 0, 0}, {1, 1, 1}, kind); }

// ---- Room boxes --------------------------------------------------------------------------

TEST_F(RoomParts, BoxFacesSpanCornerToCornerWithTheKindsRepeat) {
  // Position (1, 2, 3) plus size (10, 20, 30) puts the far corner at (11, 22, 33). No two axes
  // share a value, so a mixed-up axis cannot pass.
  CRoomBox b({1, 2, 3}, {10, 20, 30}, {0, 0, 0}, {1, 1, 1}, 5);
  // Face 1 (+x) and its strip's corners.
  const D3DVERTEX* f1 = b.vertices + 4;
  EXPECT_FLOAT_EQ(f1[0].x, 11);
  EXPECT_FLOAT_EQ(f1[0].nx, 1);
  EXPECT_FLOAT_EQ(f1[3].y, 22);
  EXPECT_FLOAT_EQ(f1[3].z, 33);
  // Face 5 (-y) starts at the far corner.
  EXPECT_FLOAT_EQ(b.vertices[20].z, 33);
  EXPECT_FLOAT_EQ(b.vertices[20].ny, -1);
  const struct { int kind; float u, v; } rows[] = {
      {3, 1, 0.363f}, {5, 4.2f, 2}, {19, 10, 10}, {12, 2, 0.2f}, {17, 0.1f, 18}, {32, 1, 1}, {39, 8, 8},
  };
  // A row gives a kind and how far its texture repeats. Kind 5, for example, runs tu from 0 to 4.2
  // and tv from 2 down to 0 on all six faces, whatever each face's size.
  for (const auto& r : rows) {
    CRoomBox k = Box(r.kind);
    for (int f = 0; f < 6; ++f) {
      const D3DVERTEX* v = k.vertices + 4 * f;
      EXPECT_FLOAT_EQ(v[0].tu, 0) << r.kind;
      EXPECT_FLOAT_EQ(v[0].tv, r.v) << r.kind;
      EXPECT_FLOAT_EQ(v[1].tv, 0) << r.kind;
      EXPECT_FLOAT_EQ(v[2].tu, r.u) << r.kind;
      EXPECT_FLOAT_EQ(v[3].tu, r.u) << r.kind;
    }
  }
}

TEST_F(RoomParts, TheBoardsQuarterTurnLaysItsDepthAlongTheRoomsX) {
  ASSERT_EQ(BuildRoom(), 1);
  const D3DMATRIX& m = g_roomBoxes[ROOM_BOX_BOARD]->placementMatrix;
  // Local (x, y, z) = (1, 540, 700), the far corner, lands at world (1550, 770, 2389).
  const float x = 1, y = 540, z = 700;
  // Row vector times matrix: each world coordinate comes from one column, with the translation in
  // row 4. The tolerance is absolute because floats near 2389 are about 0.00024 apart.
  EXPECT_NEAR(x * m._11 + y * m._21 + z * m._31 + m._41, 1550, 1e-3);
  EXPECT_NEAR(x * m._12 + y * m._22 + z * m._32 + m._42, 770, 1e-3);
  EXPECT_NEAR(x * m._13 + y * m._23 + z * m._33 + m._43, 2389, 1e-3);
  EXPECT_EQ(g_boardGrid.GetWidth(), 700);
  // Every box gets the room's material.
  EXPECT_FLOAT_EQ(g_roomBoxes[7]->material.diffuse.r, 0.7f);
  EXPECT_FLOAT_EQ(g_roomBoxes[7]->material.ambient.g, 1.0f);
  EXPECT_FLOAT_EQ(g_roomBoxes[7]->material.power, 80.0f);
}

TEST_F(RoomParts, DoorRestartsNeverAndAStopWhileShutKeepsThePendingEvent) {
  CRoomBox door = Box(ROOM_BOX_DOOR);
  door.Place({-70, 0, -100}, {0, 0, 0});
  door.StartSlide();
  door.Update(1.0f);
  door.StartSlide();  // already sliding: no restart
  EXPECT_FLOAT_EQ(door.slideDistance, 280.0f);
  // The same event is set before both stops. The first stop ends a slide and clears it to 0; the
  // second finds the door shut and has to leave the 8 alone.
  SetPendingTourEvent(8);
  door.StopSlide();
  EXPECT_EQ(door.sliding, 0);
  EXPECT_FLOAT_EQ(door.slideDistance, 0.0f);
  EXPECT_EQ(GetPendingTourEvent(), 0);
  SetPendingTourEvent(8);
  door.StopSlide();  // already shut
  EXPECT_EQ(GetPendingTourEvent(), 8);
  // The drawing matrix is checked after an update, when no slide distance is left to move the door
  // from its placed z.
  door.Update(0.1f);
  EXPECT_FLOAT_EQ(door.drawingMatrix._43, -100.0f);
}

TEST_F(RoomParts, ARaisedScreenClearsThePanelOnceAndStopsAtTheCeiling) {
  CRoomBox screen = Box(ROOM_BOX_SCREEN);
  screen.Place({700, 280, 2308}, {0, 0, 0});
  // The flag is planted by hand as a marker: it turns to 0 if StartRaising clears the panel and
  // stays 1 if it does not.
  g_panelLineFlags[0] = 1;
  screen.StartRaising();
  EXPECT_EQ(g_panelLineFlags[0], 0);
  EXPECT_EQ(g_panelPlacement, PANEL_ON_BOARD);
  g_panelLineFlags[0] = 1;
  screen.StartRaising();  // already raising: the panel is not cleared again
  EXPECT_EQ(g_panelLineFlags[0], 1);
  // Four updates reach 920 and the fifth 1080. The limit acts only on the following update, so
  // code that reads screenY can meet a height above 1010 for one frame.
  for (int i = 0; i < 5; ++i) screen.Update(1.0f);  // 280 + 5 x 160 passes 1010 ...
  EXPECT_GT(screen.screenY, 1010.0f);
  screen.Update(1.0f);  // ... and the next frame clamps it
  EXPECT_FLOAT_EQ(screen.screenY, 1010.0f);
  EXPECT_EQ(screen.screenRaising, 0);
}

TEST_F(RoomParts, LiftRequestsWithinItsFloorsOnly) {
  CRoomBox lift = Box(ROOM_BOX_LIFT);
  lift.SetLiftTarget(0, 0);
  EXPECT_EQ(lift.liftUp + lift.liftDown, 0);
  EXPECT_EQ(lift.floor, 0);
  lift.SetLiftTarget(19, 1);  // above the top floor
  EXPECT_EQ(lift.floor, 0);
  // The targets checked here fit 50 units a floor plus 10: floor 4 gives 210 and floor 1 gives 60.
  lift.SetLiftTarget(4, 2);
  EXPECT_EQ(lift.liftUp, 1);
  EXPECT_FLOAT_EQ(lift.liftTarget, 210.0f);
  EXPECT_EQ(lift.carryMode, 2);
  lift.SetLiftTarget(6, 1);  // already going up
  EXPECT_EQ(lift.floor, 4);
  lift.SetLiftTarget(-1, 1);  // below the bottom floor
  EXPECT_EQ(lift.floor, 4);
  // A request in the opposite direction is taken at once, unlike the one for floor 6. No update
  // has run, so floor holds the last accepted request, and 1 counts as down from 4.
  lift.SetLiftTarget(1, 0);
  EXPECT_EQ(lift.liftDown, 1);
  EXPECT_EQ(lift.liftUp, 0);
  EXPECT_FLOAT_EQ(lift.liftTarget, 60.0f);
}

TEST_F(RoomParts, AMovingBoxDrawsWhereItsUpdatePutItThenAtTheOrigin) {
  CRoomBox door = Box(ROOM_BOX_DOOR);
  door.Place({-70, 0, -100}, {0, 0, 0});
  RecordingDevice r;
  door.Update(0.016f);
  door.Render(&r, 0);
  door.Render(&r, 0);  // no update in between
  auto draws = r.draws;
  // Two renders of six faces: draws 0 to 5 belong to the first, 6 to 11 to the second. The first
  // render uses up the placement, so a moving box needs an update before each drawing.
  ASSERT_EQ(draws.size(), 12u);
  EXPECT_EQ(draws[0].vertices, door.vertices + 4);  // face 1 first
  EXPECT_FLOAT_EQ(draws[0].world._41, -70.0f);
  EXPECT_FLOAT_EQ(draws[6].world._41, 0.0f);
  CRoomBox wall = Box(7);
  wall.Place({0, 0, 5}, {0, 0, 0});
  wall.Render(&r, 0);
  wall.Render(&r, 0);
  EXPECT_FLOAT_EQ(r.draws.back().world._43, 5.0f);  // placed boxes always draw placed
}

// ---- Panel buttons -----------------------------------------------------------------------

TEST_F(RoomParts, ButtonFrontShowsItsAtlasCellLitOrNot) {
  CPanelButton b({0, 0, 0}, {60, 60, 60}, 0, 0, 0, 0, 0, 0, PANEL_BUTTON_LEARN);
  // This points into the button's own vertices, so the coordinates SetLit rewrites are seen
  // through it without fetching it again. Unlit and lit cells lie side by side, each half the
  // atlas wide and a quarter high.
  const D3DVERTEX* front = b.vertices + 4 * PANEL_FRONT_FACE;
  EXPECT_FLOAT_EQ(front[0].tu, 0.0f);
  EXPECT_FLOAT_EQ(front[2].tu, 0.5f);
  EXPECT_FLOAT_EQ(front[0].tv, 1.0f);
  EXPECT_FLOAT_EQ(front[1].tv, 0.75f);
  b.SetLit(1);
  EXPECT_FLOAT_EQ(front[0].tu, 0.5f);
  EXPECT_FLOAT_EQ(front[3].tu, 1.0f);
  EXPECT_FLOAT_EQ(front[1].tv, 0.75f);
  EXPECT_STREQ(PanelButtonTexture(PANEL_BUTTON_LEARN), "cntl9.bmp");
  EXPECT_STREQ(PanelButtonTexture(PANEL_BUTTON_INSERT), "cntl11.bmp");
  CPanelButton wrong({0, 0, 0}, {60, 60, 60}, 0, 0, 0, 0, 0, 0, 18);
  EXPECT_EQ(wrong.GetIndex(), 0);
}

TEST_F(RoomParts, TopicButtonsTakeTheModesRowAndKeepItInModesWithout) {
  // The mode is set before the button is built because the constructor already picks the atlas row
  // from it.
  SetInteractionMode(MODE_TEST);
  CPanelButton b({0, 0, 0}, {60, 60, 60}, 0, 0, 0, 0, 0, 0, 3);
  const D3DVERTEX* front = b.vertices + 4 * PANEL_FRONT_FACE;
  EXPECT_FLOAT_EQ(front[1].tv, 0.25f);
  EXPECT_FLOAT_EQ(front[0].tv, 0.5f);
  // This mode has no row of its own, so SetLit leaves even tu alone and the face still shows the
  // unlit half.
  SetInteractionMode(MODE_KEY_GUIDE);
  b.SetLit(1);
  EXPECT_FLOAT_EQ(front[1].tv, 0.25f);
  EXPECT_FLOAT_EQ(front[0].tu, 0.0f);  // the face keeps its coordinates
  SetInteractionMode(MODE_HELP);
  // The button was already lit, yet the call still rewrites the face. That is how a button catches
  // up after a mode change.
  b.SetLit(1);
  EXPECT_FLOAT_EQ(front[1].tv, 0.75f);
  EXPECT_FLOAT_EQ(front[0].tu, 0.5f);
}

TEST_F(RoomParts, AButtonDrawsItsFrontWithTheCallersTextureAndPushesInWhenLit) {
  CPanelButton b({0, 0, 0}, {60, 60, 60}, 0, 0, 0, 0, 0, 0, 12);
  b.SetPlacement(nullptr, {1588, 410, 2440}, {0, 3.1415927f / 2, 0}, {0, 0, -10});
  RecordingDevice r;
  // A made-up address that this test only compares, never follows.
  auto* callers = reinterpret_cast<IDirectDrawSurface7*>(0x10);
  r.texture = callers;
  b.Render(&r);
  auto draws = r.draws;
  ASSERT_EQ(draws.size(), 6u);
  // The front has to come first, while the texture set by the caller is still current; the other
  // faces then switch to another one.
  EXPECT_EQ(draws[0].vertices, b.vertices + 4 * PANEL_FRONT_FACE);
  EXPECT_EQ(draws[0].texture, callers);
  EXPECT_NE(draws[1].texture, callers);  // "cntlback.bmp" (none registered here)
  EXPECT_FLOAT_EQ(draws[0].world._43, 2440.0f);
  b.SetLit(1);
  r.Clear();
  b.Render(&r);
  EXPECT_FLOAT_EQ(r.draws[0].world._43, 2450.0f);
  // This is the device's current transform, not one recorded with a draw. Left at the button's
  // placement, it would shift whatever is drawn next without setting its own.
  EXPECT_FLOAT_EQ(r.world._43, 0.0f);  // identity afterwards
}

// ---- Meshes ------------------------------------------------------------------------------

TEST_F(RoomParts, SpheresCloseAtTheirPolesAndTheSkyFacesInwards) {
  BuildSphereMesh(SPHERE_EARTH);
  BuildSphereMesh(SPHERE_STARS);
  BuildSphereMesh(7);  // no such sphere
  ASSERT_NE(g_earthMesh, nullptr);
  EXPECT_EQ(g_earthMesh->vertexCount, 1178);
  EXPECT_EQ(g_earthMesh->indexCount, 6912);
  // Vertices per ring, for 48 segments. 24 rings of 49 make 1176, so the two vertices from index
  // 1176 on complete the 1178. The indices agree: 23 bands of 48 quads take 6624 and two caps of
  // 48 triangles 288, together 6912.
  const int w = 49;
  // The last ring lies at the bottom pole.
  EXPECT_NEAR(g_earthMesh->vertices[23 * w + 5].y, -500.0f, 1e-2);
  EXPECT_NEAR(g_earthMesh->vertices[1176].y, 500.0f, 1e-3);
  // The sign matters: the vertex at the top of the Earth is at the bottom of the sky.
  EXPECT_NEAR(g_starsMesh->vertices[1176].y, -5300.0f, 1e-2);
  EXPECT_FLOAT_EQ(g_starsMesh->vertices[0].tu, 10.0f);
  for (int i = 0; i < g_earthMesh->indexCount; ++i) ASSERT_LT(g_earthMesh->indices[i], 1178);
}

struct SectorCase {
  const char* name;
  int i, size, start, end;
  int wantStart, wantEnd, wantCount;
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second Test base beside
// the one from RoomParts.
class SectorRange : public RoomParts, public ::testing::WithParamInterface<SectorCase> {};

TEST_P(SectorRange, IsMadeValidAndItsCountFitsTheFan) {
  const SectorCase& c = GetParam();
  SetAngleSectorRange(c.i, c.size, c.start, c.end);
  EXPECT_EQ(GetAngleSectorStart(c.i), c.wantStart);
  EXPECT_EQ(GetAngleSectorEnd(c.i), c.wantEnd);
  EXPECT_EQ(GetAngleSectorVertexCount(c.i), c.wantCount);
}

// The count is the centre plus one rim vertex per degree, both ends included: end - start + 2, so
// 120 to 300 gives 182. It is capped at SECTOR_VERTICES. A size above the limit discards the given
// range for the full turn, while angles past 360 are kept as they are.
INSTANTIATE_TEST_SUITE_P(
    Rules, SectorRange,
    ::testing::Values(SectorCase{"Swapped", 2, 90, 300, 120, 120, 300, 182},
                      SectorCase{"SizeTooLarge", 1, 400, 10, 20, 0, 360, 362},
                      SectorCase{"PastAFullTurn", 5, 30, 700, 710, 700, 710, 12},
                      // 0..718 is allowed by the rules but no fan holds 720 vertices.
                      SectorCase{"WiderThanTheFan", 4, 100, 0, 718, 0, 718, SECTOR_VERTICES}),
    [](const ::testing::TestParamInfo<SectorCase>& info) { return std::string(info.param.name); });

TEST_F(RoomParts, SectorFansGoClockwiseAndAZeroWidthOneBecomesThreeDegrees) {
  SetAngleSectorRange(5, 30, 700, 710);
  // The buffer needs the full SECTOR_VERTICES even for a narrow sector, because the builder also
  // fills the places behind the used ones.
  D3DVERTEX fan[SECTOR_VERTICES];
  BuildAngleSectorMesh(fan, nullptr, 5, 30);
  EXPECT_EQ(GetAngleSectorVertexCount(5), 12);  // the centre and 11 rim vertices
  // The rim runs from the end angle back to the start: vertex 1 is at 710 degrees and vertex 11 at
  // 700.
  EXPECT_NEAR(fan[1].x, 30 * std::cos(710 * 0.017453292f), 1e-3);
  EXPECT_NEAR(fan[11].y, 30 * std::sin(700 * 0.017453292f), 1e-3);
  EXPECT_FLOAT_EQ(fan[12].x, 0.0f);  // the rest is the centre
  SetAngleSectorRange(6, 0, 40, 40);  // size 0 makes it the full turn ...
  EXPECT_EQ(GetAngleSectorVertexCount(6), 362);
  g_sectorStart[6] = g_sectorEnd[6] = 40;  // ... so a zero width reaches the builder only as stored
  // The builder writes its correction back to the stored range: 40 to 40 becomes 40 to 43, which
  // makes 3 + 2 = 5 vertices.
  BuildAngleSectorMesh(fan, nullptr, 6, 30);
  EXPECT_EQ(GetAngleSectorStart(6), 40);
  EXPECT_EQ(GetAngleSectorEnd(6), 43);
  EXPECT_EQ(GetAngleSectorVertexCount(6), 5);
  // A stored range wider than a turn is rebuilt as the full turn, within the fan.
  g_sectorStart[7] = 0;
  g_sectorEnd[7] = 718;
  BuildAngleSectorMesh(fan, nullptr, 7, 30);
  EXPECT_EQ(GetAngleSectorVertexCount(7), 362);
}

TEST_F(RoomParts, InTestModeSectorsBeyondThreeAreSectorZero) {
  SetInteractionMode(MODE_TEST);
  // In test mode the range meant for sector 5 is stored in sector 0, and 5 keeps the 0 it had. The
  // same call in learn mode below reaches sector 5.
  SetAngleSectorRange(5, 45, 0, 45);
  EXPECT_EQ(GetAngleSectorEnd(0), 45);
  EXPECT_EQ(g_sectorEnd[5], 0);
  ShowAngleSector(5);  // shown as given
  EXPECT_EQ(g_sectorShown[5], 1);
  EXPECT_EQ(AreAngleSectorsShown(), 1);
  HideAngleSectors();
  EXPECT_EQ(AreAngleSectorsShown(), 0);
  SetInteractionMode(MODE_LEARN);
  SetAngleSectorRange(5, 45, 0, 45);
  EXPECT_EQ(g_sectorEnd[5], 45);
}

TEST_F(RoomParts, SectorsStandInADiagonalRowEachNearerThanTheLast) {
  ASSERT_EQ(BuildRoom(), 1);
  BuildQuestionShapeMeshes();
  for (int i = 0; i < SECTOR_COUNT; ++i) {
    EXPECT_FLOAT_EQ(g_sectorPos[i].x, 850.0f + 50 * i) << i;
    EXPECT_FLOAT_EQ(g_sectorPos[i].y, 230.0f + 50 * i) << i;
    // Sector 0 is at z 2378, sector 1 at 2377 and so on. The one unit between neighbours keeps
    // overlapping sectors out of a common plane, where they would fight over depth.
    EXPECT_FLOAT_EQ(g_sectorPos[i].z, 2390.0f - 10 - (i + 2)) << i;
  }
  EXPECT_EQ(GetAngleSectorVertexCount(3), 272);
  EXPECT_FLOAT_EQ(g_coneVertices[0].y, 1.5f);
  // Vertex 0 is the tip and 1 to 20 the rim, so the last one has to repeat the first or a gap
  // stays open. The pyramid does the same with vertices 1 and 5.
  EXPECT_FLOAT_EQ(g_coneVertices[20].z, g_coneVertices[1].z);  // the fan closes
  EXPECT_NEAR(g_squarePyramidVertices[5].x, g_squarePyramidVertices[1].x, 1e-6);
  EXPECT_FLOAT_EQ(g_shapeCylinderVertices[0].y, 1.3f);
  EXPECT_FLOAT_EQ(g_shapeCylinderVertices[48].tu, -g_shapeCylinderVertices[0].tu);
  // A half wall cylinder spans exactly pi from its start.
  EXPECT_NEAR(g_wallCylinderVertices[0][0].x, 1.0f, 1e-6);
  EXPECT_NEAR(g_wallCylinderVertices[0][46].x, -1.0f, 1e-5);
}

TEST_F(RoomParts, QuestionShapesShowHideAndPlace) {
  ShowQuestionShape(SHAPE_CONE);
  EXPECT_EQ(g_shapeShown[SHAPE_CONE - SHAPE_FIRST], 1);
  EXPECT_EQ(AreQuestionShapesShown(), 1);
  // Showing a shape first hides the one before. The number 10 selects none, so nothing stays
  // visible.
  ShowQuestionShape(10);
  EXPECT_EQ(g_shapeShown[SHAPE_CONE - SHAPE_FIRST], 0);
  EXPECT_EQ(AreQuestionShapesShown(), 0);
  PlaceQuestionShape(SHAPE_SPHERE, 100, 300, 2000, 1, 2, 3);
  // The sphere is placed 28 below the height asked for: 300 becomes 272.
  EXPECT_FLOAT_EQ(g_sphereShapePos.y, 272.0f);
  PlaceQuestionShape(SHAPE_CYLINDER, 5, 6, 7, 1, 2, 3);
  EXPECT_FLOAT_EQ(g_cylinderShapeSpin, 2.0f);
  // The cube is one of the room's boxes, so the room has to exist before it is placed; the sphere
  // and cylinder above keep their placement in globals of their own.
  ASSERT_EQ(BuildRoom(), 1);
  PlaceQuestionShape(SHAPE_CUBE, 300, 280, 2100, 0.5f, 0, 0);
  EXPECT_FLOAT_EQ(g_roomBoxes[ROOM_BOX_CUBE]->rotation.x, 0.5f);
  // The angle is stored, but the matrix ignores it: a turn of 0.5 about x would make this element
  // cos 0.5, about 0.88.
  EXPECT_FLOAT_EQ(g_roomBoxes[ROOM_BOX_CUBE]->placementMatrix._22, 1.0f);  // x turn not applied
}

}  // namespace
