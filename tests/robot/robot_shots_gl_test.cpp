// Pictures of the robot posed by its own update, drawn by the gl renderer offscreen: at home,
// mid-nod, pointing at three board cells (each marked with a glyph), and frames of the spin,
// the bow and the walk. The PNGs go to build/test/robot_shots/ for a look.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d/d3d_layer.h"
#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "platform/res/content_ids.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_d3d.h"
#include "platform/win32/window.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/board/board_grid.h"
#include "sumroom/robot/robot_pointing.h"
#include "tests/robot/robot_test_support.h"

using namespace robottest;

namespace {

constexpr int W = 640, H = 480;
// The bytes after the alpha are red 0x46, green 0x50 and blue 0x5a. Shoot compares pixels with
// these same three values, so the two places must change together.
constexpr DWORD kClear = 0xff46505a;

struct V { float x, y, z; };
V Sub(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// With y up and z ahead this gives x to the right: (0,1,0) x (0,0,1) = (1,0,0).
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Divides by the length, so a zero vector does not give a usable result.
V Norm(V a) { const float n = std::sqrt(Dot(a, a)); return {a.x / n, a.y / n, a.z / n}; }

class RobotShotsGl : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("robot shots", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    seam::d3d::UseGlRenderer(window_);
    display_ = std::make_unique<d3dtest::Display>();
    ASSERT_EQ(display_->Open(W, H), D3D_OK);
    // Kept so that TearDown can put the global device back after the test has used its own.
    savedDevice_ = g_d3dDevice;
    g_d3dDevice = display_->device;
    ResetBoardGlobals();
    ResetRobotGlobals();
    SetUpPlacements();
    ASSERT_EQ(LoadModelSlot(SLOT_ROBOT), 1);
    // A glyph to mark the cell the robot points at.
    marker_ = std::make_unique<CModelFile>();
    DXFILELOADRESOURCE r{nullptr, MAKEINTRESOURCE(LetterModelId(0, 0)), "XFILE"};
    ASSERT_EQ(marker_->LoadFromResource(&r), S_OK);
    marker_->Scale(60.0f);
    // Comes after both models are loaded, so that one call serves the robot and the marker.
    ASSERT_EQ(UploadAllTextures(display_->device), S_OK);
    for (int l = 0; l < 10; ++l)
      for (int c = 0; c < 15; ++c) g_boardGrid.cellPos[l * 15 + c] = {900.0f + 42 * c, 745.0f - 45 * l, 2390.0f};
    // The room's one-time half turn: the robot faces into the room.
    g_robotAnimator.SetTurnStep(0.0f, kPi, 0.0f);
    RequestRobotAction(ACTION_TURN_STEP_RESET, 0);
    Tick(0.03f);
    Tick(0.03f);
  }
  // Also runs when an ASSERT in SetUp fails, hence the check on the window. The models go while
  // the global device still points at this display's device, and the global is put back before the
  // display is destroyed.
  void TearDown() override {
    marker_.reset();
    FreeModelSlots();
    g_d3dDevice = savedDevice_;
    ResetRobotGlobals();
    display_.reset();  // before its window
    if (window_) SDL_DestroyWindow(window_);
  }

  // Draws the robot (and markers at the given cells) from eye towards at; returns the share
  // of pixels that are not the background.
  float Shoot(const std::string& name, V eye, V at, std::vector<int> markedCells = {}) {
    IDirect3DDevice7* dev = display_->device;
    D3DMATRIX proj;
    // The aspect is height over width, 480 / 640 = 0.75.
    MakeProjectionMatrix(proj, 0.8f, float(H) / W, 10.0f, 20000.0f);
    dev->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &proj);
    // The camera's axes: z from the eye to the target, x from world up and z, y from those two.
    // The eye must differ from the target and must not look straight up or down, or Norm gets a
    // zero vector.
    const V z = Norm(Sub(at, eye)), x = Norm(Cross({0, 1, 0}, z)), y = Cross(z, x);
    // Vectors are rows here, so the axes stand in the columns and the last row moves the eye to
    // the origin.
    D3DMATRIX view = {x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1};
    dev->SetTransform(D3DTRANSFORMSTATE_VIEW, &view);
    dev->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0);
    dev->BeginScene();
    D3DLIGHT7 light{};
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {0.8f, 0.8f, 0.8f, 0};
    // Built from the camera's axes: to the left, above and behind the eye. The side facing the
    // camera is therefore lit from whichever place it is drawn.
    const V toLight = Norm({-0.5f * x.x + 0.8f * y.x - 0.9f * z.x, -0.5f * x.y + 0.8f * y.y - 0.9f * z.y,
                            -0.5f * x.z + 0.8f * y.z - 0.9f * z.z});
    // Direct3D wants the direction in which the light travels, so the vector towards the light is
    // negated.
    light.dvDirection = {-toLight.x, -toLight.y, -toLight.z};
    dev->SetLight(0, &light);
    dev->LightEnable(0, TRUE);
    dev->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
    dev->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xff606060);
    // The matrices scale the model and its normals with it; without this the brightness would
    // change with the scale.
    dev->SetRenderState(D3DRENDERSTATE_NORMALIZENORMALS, TRUE);

    // As the room's frame update and render do: root frame S(k), world S(k)·T(position).
    const float k = g_robotScale;
    MakeScaleMatrix(g_robotModel->FindFrame("Cinema4D_Scene")->GetMatrix(), k, k, k);
    D3DMATRIX s, t, world;
    MakeScaleMatrix(&s, k, k, k);
    MakeTranslationMatrix(&t, g_robotPosition.x, g_robotPosition.y, g_robotPosition.z);
    // Scale first, then move, so that the position itself is not scaled.
    MultiplyMatrices(&world, &s, &t);
    dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    EXPECT_EQ(g_robotModel->Render(dev), S_OK);
    for (int cell : markedCells) {
      const D3DVECTOR& p = g_boardGrid.cellPos[cell];
      // Markers get no world scale; their size comes from the Scale call in SetUp.
      MakeTranslationMatrix(&world, p.x, p.y, p.z);
      dev->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
      marker_->Render(dev);
    }
    dev->EndScene();
    display_->primary->Flip(nullptr, DDFLIP_WAIT);
    seam::d3d::BackBuffer bb;
    EXPECT_TRUE(seam::d3d::ReadBackBuffer(bb));
    const std::filesystem::path dir = std::filesystem::path(SUMROOM_BINARY_DIR) / "robot_shots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(platform::d3d::SaveScreenshot((dir / (name + ".png")).string()));
    size_t drawn = 0;
    // Alpha is ignored. An empty buffer counts nothing and gives a share of 0.
    for (size_t i = 0; i + 3 < bb.rgba.size(); i += 4)
      if (bb.rgba[i] != 0x46 || bb.rgba[i + 1] != 0x50 || bb.rgba[i + 2] != 0x5a) ++drawn;
    // Of 307200 pixels, a share of 0.05 is 15360. Marker pixels count too.
    return float(drawn) / float(W * H);
  }

  // Requests a ranged action and ticks one frame at a time up to frame `at`.
  void PlayTo(unsigned id, int start, int end, int at) {
    g_robotAnimator.SetFrameRange(start, end, end, end);
    RequestRobotAction(id, 1);
    // Lets the animator take up the request, since the loop below runs only while the action is
    // ACTION_PLAYING.
    Tick(0.01f);
    // Stops at the wanted frame, when the clip ends, or after 200 ticks. The small extra time
    // keeps rounding from leaving a tick just short of a frame.
    for (int i = 0; i < 200 && g_robotAnimator.frame < at && GetRobotAction() == ACTION_PLAYING; ++i)
      Tick(1.0f / g_robotAnimator.fps + 1e-4f);
  }

  SDL_Window*                 window_ = nullptr;
  std::unique_ptr<d3dtest::Display> display_;
  IDirect3DDevice7*           savedDevice_ = nullptr;
  std::unique_ptr<CModelFile> marker_;
};

// The robot faces along world -z after the half turn, so an eye 1150 nearer on z sees its front.
const V kRoomEye = {kHomeX - 150, 500, kHomeZ - 1150};
const V kHomeAt = {kHomeX, 330, kHomeZ};

TEST_F(RobotShotsGl, AtHomeAndMidNod) {
  EXPECT_GT(Shoot("home", kRoomEye, kHomeAt), 0.05f);
  PlayTo(ACTION_NOD_WAVE, 0, 31, 15);
  // The neck table holds 0.349 at keyframe 15. The tolerance is wide because playback may stop a
  // little past that keyframe.
  EXPECT_NEAR(g_robotPose[SLOT_NECK].x, 0.349f, 0.05f);
  EXPECT_GT(Shoot("mid_nod", kRoomEye, kHomeAt), 0.05f);
}

TEST_F(RobotShotsGl, PointingAtBoardCells) {
  // The walk comes before the arm tables, because the aim is worked out from where the robot
  // stands.
  PlayTo(ACTION_TURN_AND_WALK, 0, 30, 30);
  for (int i = 0; i < 3; ++i) Tick(0.1f);
  CRobotAnimator& a = g_robotAnimator;
  robottest::AimArmAtEveryBoardCell(a);
  RequestRobotAction(ACTION_POINT_LEFT_ARM, 0);
  Tick(0.03f);
  ASSERT_EQ(GetRobotAction(), ACTION_POINTING_LEFT_ARM);
  const V eye = {950, 700, 950}, at = {1280, 400, 2280};
  struct Cell { const char* name; int k; };
  for (const Cell c : {Cell{"point_0_0", 0}, Cell{"point_0_14", 14}, Cell{"point_9_7", 142}}) {
    SetRobotLookTarget(g_boardGrid.cellPos[c.k].x, g_boardGrid.cellPos[c.k].y, g_boardGrid.cellPos[c.k].z);
    a.SetPointTarget(c.k);
    a.ApplyPointPose();
    Tick(0.03f);
    EXPECT_GT(Shoot(c.name, eye, at, {c.k}), 0.02f) << c.name;
  }
}

TEST_F(RobotShotsGl, FramesOfTheSpinTheBowAndTheWalk) {
  PlayTo(ACTION_SPIN, 0, 16, 7);
  EXPECT_GT(Shoot("spin_frame7", kRoomEye, kHomeAt), 0.05f);
  // Back to rest between clips, so that the next picture does not start from the last pose.
  PlayTo(ACTION_REST_POSE, 0, 2, 2);
  for (int i = 0; i < 3; ++i) Tick(0.1f);
  // The body's bend is 0.698, about 40 degrees, at keyframe 45.
  PlayTo(ACTION_BOW, 0, 76, 46);
  // Seen from along x, at right angles to the way the robot faces, so the bend shows in profile.
  EXPECT_GT(Shoot("bow_side", {kHomeX + 1100, 450, kHomeZ - 300}, kHomeAt), 0.03f);
  PlayTo(ACTION_REST_POSE, 0, 2, 2);
  for (int i = 0; i < 3; ++i) Tick(0.1f);
  // Last, because it moves the robot away from home, where the earlier pictures are aimed.
  PlayTo(ACTION_TURN_AND_WALK, 0, 30, 12);
  EXPECT_LT(g_robotPosition.x, kHomeX - 50);
  EXPECT_GT(Shoot("walk_frame12", kRoomEye, {kHomeX - 100, 330, kHomeZ}), 0.05f);
}

}  // namespace
