// The wall clock: hand angles of the local and the question times, the set-time mode, the
// hand frames of the clock model, and a picture of the clock close up.
#include "tests/shell/app_test_support.h"
#include "tests/d3d/d3d_test_support.h"

#include <cmath>
#include <memory>

#include "platform/d3d/d3d_layer.h"
#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/kit/kit_texture.h"
#include "platform/res/content_ids.h"
#include "platform/win32/clock.h"
#include "sumroom/room/clock.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/display.h"

namespace {


// Checks the wall clock from the time of day to the drawn dial. Times come from the test's
// settable local clock or from stored question slots and are turned into hand angles;
// UpdateWallClock writes the hand frames of the model that g_clockModel points to. The tests
// compare those frames with rest matrices copied before the first update, as each hand is turned
// from its rest and not from its last position. The picture test renders the model and reads back
// pixels. Loading gives null on failure, so callers assert on the result before using it.
std::unique_ptr<CModelFile> loadClock() {
  auto m = std::make_unique<CModelFile>();
  DXFILELOADRESOURCE r{nullptr, reinterpret_cast<LPCSTR>(uintptr_t{IDX_CLOCK}), "XFILE"};
  if (m->LoadFromResource(&r) != S_OK) return nullptr;
  return m;
}

// Walks the 16 elements as one array from _11, relying on D3DMATRIX storing its floats row after
// row without gaps.
void expectMatrixNear(const D3DMATRIX& a, const D3DMATRIX& b, float tol, const char* what) {
  const float* x = &a._11;
  const float* y = &b._11;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(x[i], y[i], tol) << what << " element " << i;
}

D3DMATRIX turnedX(const D3DMATRIX& rest, float angle) {
  D3DMATRIX r, out;
  MakeRotationX(&r, angle);
  MultiplyMatrices(&out, &rest, &r);
  return out;
}

class WallClock : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    apptest::ResetRunGlobals();
    model_ = loadClock();
    ASSERT_NE(model_, nullptr);
    g_clockModel = model_.get();
    // The rests have to be copied before any UpdateWallClock call, which overwrites these
    // matrices.
    for (const char* name : {CLOCK_FRAME_HOUR, CLOCK_FRAME_MINUTE, CLOCK_FRAME_SECOND}) rest_.push_back(*frame(name));
  }
  // g_clockModel is a plain pointer to what model_ owns, so it is cleared before the fixture frees
  // the model.
  void TearDown() override { g_clockModel = nullptr; }
  D3DMATRIX* frame(const char* name) { return model_->FindFrame(name)->GetMatrix(); }

  std::unique_ptr<CModelFile> model_;
  std::vector<D3DMATRIX>      rest_;  // hour, minute, second
};

TEST_F(WallClock, HalfPastTwoFifteenTurnsEachHandFromItsRest) {
  seam::SetLocalTime(14, 30, 15);
  float h, m, s;
  GetLocalTimeHandAngles(&h, &m, &s);
  // The hour hand moves 30 degrees an hour and half a degree a minute: 14 counts as 2, so 2 * 30 +
  // 30 * 0.5 = 75 degrees, or 1.308997. The minute hand stands at 30 * 6 = 180 degrees, and the 15
  // seconds do not move it.
  EXPECT_FLOAT_EQ(h, 1.308997f);
  EXPECT_FLOAT_EQ(m, 3.1415927f);
  EXPECT_FLOAT_EQ(s, 1.5707964f);
  UpdateWallClock();
  expectMatrixNear(*frame(CLOCK_FRAME_HOUR), turnedX(rest_[0], 1.308997f), 1e-6f, "hour");
  expectMatrixNear(*frame(CLOCK_FRAME_MINUTE), turnedX(rest_[1], 3.1415927f), 1e-6f, "minute");
  expectMatrixNear(*frame(CLOCK_FRAME_SECOND), turnedX(rest_[2], 1.5707964f), 1e-6f, "second");
}

TEST_F(WallClock, MidnightAndNoonPutEveryHandAtTwelve) {
  // The hour hand is checked by its matrix and not by its angle, since 0 and a whole turn give the
  // same matrix up to rounding.
  for (int hour : {0, 12}) {
    seam::SetLocalTime(hour, 0, 0);
    UpdateWallClock();
    float h, m, s;
    GetLocalTimeHandAngles(&h, &m, &s);
    EXPECT_EQ(m, 0.0f);
    EXPECT_EQ(s, 0.0f);
    expectMatrixNear(*frame(CLOCK_FRAME_HOUR), rest_[0], 1e-5f, "hour");
    expectMatrixNear(*frame(CLOCK_FRAME_MINUTE), rest_[1], 1e-6f, "minute");
  }
}

TEST_F(WallClock, EveningHoursCountFromOne) {
  seam::SetLocalTime(23, 0, 0);
  float h, m, s;
  GetLocalTimeHandAngles(&h, &m, &s);
  EXPECT_FLOAT_EQ(h, 11 * CLOCK_HOUR_STEP);
}

TEST_F(WallClock, QuestionSlotsKeepTheirHourAsStored) {
  StoreQuestionClockTime(0, 0, 0, 3);
  StoreQuestionClockTime(3, 30, 45, 15);
  StoreQuestionClockTime(4, 1, 1, 1);  // no such slot
  float h, m, s;
  GetQuestionClockHandAngles(0, &h, &m, &s);
  EXPECT_FLOAT_EQ(h, 1.5707964f);
  EXPECT_EQ(m, 0.0f);
  GetQuestionClockHandAngles(3, &h, &m, &s);
  // Hour 15 can put the hand a whole turn further on, so the angle is compared modulo 2pi: 3 * 30
  // + 45 * 0.5 = 112.5 degrees.
  EXPECT_FLOAT_EQ(std::fmod(h, 6.2831855f), 3 * CLOCK_HOUR_STEP + 45 * CLOCK_HOUR_PER_MINUTE);
  EXPECT_FLOAT_EQ(m, 45 * CLOCK_SECOND_STEP);
  EXPECT_FLOAT_EQ(s, 30 * CLOCK_SECOND_STEP);
  // The variables still hold slot 3's angles, so a zero sum shows that a slot out of range gives
  // zeros.
  GetQuestionClockHandAngles(-1, &h, &m, &s);
  EXPECT_EQ(h + m + s, 0.0f);
}

TEST_F(WallClock, SetTimeModeShowsTwelveWithTheSecondHandSwungOnlyInLearnMode) {
  seam::SetLocalTime(9, 20, 40);
  SetClockSetTimeMode();
  EXPECT_EQ(IsClockSetTimeMode(), 1);
  g_interactionMode = MODE_LEARN;
  UpdateWallClock();
  expectMatrixNear(*frame(CLOCK_FRAME_MINUTE), rest_[1], 1e-6f, "minute");
  D3DMATRIX swung, rz;
  MakeRotationZ(&rz, 1.5707964f);
  MultiplyMatrices(&swung, &rest_[2], &rz);
  expectMatrixNear(*frame(CLOCK_FRAME_SECOND), swung, 1e-6f, "second");
  // The set-time mode is still on, but outside learn mode the hands show local time, with nothing
  // left of the second hand's swing about z.
  g_interactionMode = MODE_TEST;
  UpdateWallClock();
  expectMatrixNear(*frame(CLOCK_FRAME_MINUTE), turnedX(rest_[1], 20 * CLOCK_SECOND_STEP), 1e-6f, "minute");
  expectMatrixNear(*frame(CLOCK_FRAME_SECOND), turnedX(rest_[2], 40 * CLOCK_SECOND_STEP), 1e-6f, "second");
  ClearClockSetTimeMode();
  EXPECT_EQ(IsClockSetTimeMode(), 0);
}

TEST_F(WallClock, AnHourOfFramesKeepsTheHandsOrthonormal) {
  seam::SetLocalTime(10, 59, 30);
  g_interactionMode = MODE_LEARN;
  // 36000 frames of 100 ms make one hour, and the set-time mode changes every 1000 frames, or 100
  // s. If each update built on the matrix before it, rounding errors would pile up over the run.
  for (int frame = 0; frame < 36000; ++frame) {
    // The set-time mode comes and goes, as clock questions do.
    if (frame % 1000 == 0) (frame / 1000) % 2 ? SetClockSetTimeMode() : ClearClockSetTimeMode();
    UpdateWallClock();
    seam::AdvanceMs(100);
  }
  for (const char* name : {CLOCK_FRAME_HOUR, CLOCK_FRAME_MINUTE, CLOCK_FRAME_SECOND}) {
    const D3DMATRIX& m = *frame(name);
    const float rows[3][3] = {{m._11, m._12, m._13}, {m._21, m._22, m._23}, {m._31, m._32, m._33}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        float dot = rows[i][0] * rows[j][0] + rows[i][1] * rows[j][1] + rows[i][2] * rows[j][2];
        EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-4) << name << " rows " << i << j;
      }
  }
  float h, m, s;
  GetLocalTimeHandAngles(&h, &m, &s);
  EXPECT_FLOAT_EQ(m, 59 * CLOCK_SECOND_STEP);  // an hour later: 11:59:30
}

// The clock as the room draws it, seen from 400 units in front, at ten past ten.
using WallClockPicture = d3dtest::GlWindowTest;

TEST_F(WallClockPicture, TenPastTenCloseUp) {
  apptest::ResetRunGlobals();
  // Declared outside the block so that the pixels can still be checked after the display is gone.
  seam::d3d::BackBuffer bb;
  {
    d3dtest::Display d;
    ASSERT_EQ(d.Open(), D3D_OK);
    auto model = loadClock();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(UploadAllTextures(d.device), S_OK);
    g_clockModel = model.get();
    seam::SetLocalTime(10, 10, 0);
    UpdateWallClock();

    D3DMATRIX s14, world, m;
    MakeScaleMatrix(&s14, 14, 14, 14);
    *model->FindFrame(FRAME_SCENE_ROOT)->GetMatrix() = s14;
    MakeRotationY(&world, g_clockAngle);
    MultiplyMatrices(&world, &world, &s14);
    MakeTranslationMatrix(&m, g_clockPosition.x, g_clockPosition.y, g_clockPosition.z);
    // The translation comes last so that the clock's position is neither scaled nor turned.
    MultiplyMatrices(&world, &world, &m);

    CCamera eye({g_clockPosition.x - 400, g_clockPosition.y, g_clockPosition.z}, {0, -1.5707964f, 0}, 1);
    D3DMATRIX view;
    // The test sets no view transform itself; the device is lent to UpdateView through this global
    // for the one call. The dt of 0 keeps the eye in place.
    g_d3dDevice = d.device;
    eye.UpdateView(&view, 0.0f);
    g_d3dDevice = nullptr;
    D3DLIGHT7 light{};
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvDiffuse = {1, 1, 1, 1};
    light.dvDirection = {1, -0.3f, 0.2f};
    d.device->SetLight(0, &light);
    d.device->LightEnable(0, TRUE);
    d.device->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
    d.device->SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFF606060);
    ASSERT_EQ(d.device->BeginScene(), D3D_OK);
    d.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    d.device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    ASSERT_EQ(model->Render(d.device), S_OK);
    d.device->EndScene();
    ASSERT_TRUE(seam::d3d::ReadBackBuffer(bb));
    EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/wall_clock_1010.png"));
    // The model is freed at the end of this block, so the global must not keep pointing to it.
    g_clockModel = nullptr;
  }
  // The dial fills the middle; the corners stay the clear colour.
  auto centre = bb.At(320, 240);
  EXPECT_FALSE(centre[0] == 0x10 && centre[1] == 0x20 && centre[2] == 0x30);
  auto corner = bb.At(4, 4);
  EXPECT_EQ(corner[0], 0x10);
  EXPECT_EQ(corner[2], 0x30);
}

}  // namespace
