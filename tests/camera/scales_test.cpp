// The balance: tilt, restacked weights, drop points, the frames of the scales model, and
// the counters.
#include "tests/shell/app_test_support.h"

#include <cmath>
#include <string>

#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/res/content_ids.h"
#include "platform/testing/seam.h"
#include "sumroom/lessons/lesson_globals.h"
#include "sumroom/robot/degree_table.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/scales.h"

namespace {

// Checks the balance through MoveScaleWeight, whose arguments are a weight and the change to the
// left and to the right pan. Each move updates the pan counts and slots, and from these follow the
// tilt and the heights of the stacked weights, which the tests read from the globals. A difference
// of one weight tilts the beam by 2 degrees, negative to the left. The model tests add
// UpdateScalesPose, which carries the tilt over to the frames of the loaded model.
constexpr float kBase = 364;

class Scales : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    apptest::ResetRunGlobals();
    // The expected tilts are looked up in g_degToRad, so the table has to be filled before a test
    // reads it.
    BuildDegreeTable();
    InitScales();
    g_panBaseY = kBase;
    g_leftPanDropPoint = {284, 452, 2150};
    g_rightPanDropPoint = {436, 452, 2150};
    for (int k = 0; k < COUNTER_OBJECT_COUNT; ++k) {
      // Each object gets its own x, so a height change that also touched x would show; 276 is the
      // height that marks a weight as home.
      g_counterPos[k] = {float(k), 276, 7};
      g_counterHome[k] = g_counterPos[k];
    }
  }
  static float dropY(int pan) {
    D3DVECTOR p;
    GetWeightDropPoint(&p, 0, pan);
    return p.y;
  }
};

TEST_F(Scales, ThreeLeftOneRightTiltsLeftAndStacksEachPan) {
  for (int w : {0, 1, 2}) MoveScaleWeight(w, 1, 0);
  MoveScaleWeight(12, 0, 1);
  // Three against one is a difference of two, so -4 degrees. The left pan sinks by 4 to 360 and
  // its weights sit 5 apart, at 360, 365 and 370; the right pan rises to 368.
  EXPECT_FLOAT_EQ(GetScalesTilt(), -0.0698132f);
  EXPECT_EQ(g_counterPos[0].y, 360);
  EXPECT_EQ(g_counterPos[1].y, 365);
  EXPECT_EQ(g_counterPos[2].y, 370);
  EXPECT_EQ(g_counterPos[12].y, 368);
  EXPECT_EQ(g_counterPos[12].x, 12);  // only heights are set here
  // Here 1 names the left pan and 2 the right; the drop point moves up or down with its pan.
  EXPECT_EQ(dropY(1), 452 - 4);
  EXPECT_EQ(dropY(2), 452 + 4);
  MoveScaleWeight(12, 0, 1);  // the same weight twice in a row: nothing
  EXPECT_EQ(g_rightPanCount, 1);
}

struct BalanceCase {
  const char* name;
  int         left, right;
  int         tiltDegrees;  // signed: negative when the left pan is heavier
  float       leftBase, rightBase;
};

class ScalesBalance : public Scales, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(ScalesBalance, TiltAndPanBases) {
  const BalanceCase& c = GetParam();
  // Each move uses a new weight, because the same weight twice in a row is ignored.
  int w = 0;
  for (int i = 0; i < c.left; ++i) MoveScaleWeight(w++, 1, 0);
  for (int i = 0; i < c.right; ++i) MoveScaleWeight(w++, 0, 1);
  float sign = c.tiltDegrees < 0 ? -1.0f : 1.0f;
  EXPECT_FLOAT_EQ(GetScalesTilt(), sign * g_degToRad[std::abs(c.tiltDegrees)]);
  // An empty pan has -1 in its first slot, which must not be used as an index.
  if (c.left > 0) {
    EXPECT_EQ(g_counterPos[g_panSlots[0][PAN_LEFT]].y, c.leftBase);
  }
  if (c.right > 0) {
    EXPECT_EQ(g_counterPos[g_panSlots[0][PAN_RIGHT]].y, c.rightBase);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScalesBalance,
    ::testing::Values(BalanceCase{"Level", 2, 2, 0, kBase, kBase},
                      BalanceCase{"FiveRightNoneLeft", 0, 5, 10, kBase + 12, kBase - 12},
                      BalanceCase{"OneLeftNoneRight", 1, 0, -2, kBase - 2, kBase + 2},
                      BalanceCase{"OneLeftFourRight", 1, 4, 6, kBase + 8, kBase - 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scales, TakingAWeightOffSendsItHomeAndRestacks) {
  for (int w : {3, 4}) MoveScaleWeight(w, 1, 0);
  MoveScaleWeight(4, -1, 0);  // 4 was the last moved: ignored
  EXPECT_EQ(g_leftPanCount, 2);
  // Moving another weight makes 4 movable again. With 4 gone, 3 and 9 balance, so both rest at the
  // level base.
  MoveScaleWeight(9, 0, 1);
  MoveScaleWeight(4, -1, 0);
  EXPECT_EQ(g_leftPanCount, 1);
  EXPECT_EQ(g_panSlots[1][PAN_LEFT], -1);
  EXPECT_EQ(g_counterPos[4].y, 276);  // home again
  EXPECT_EQ(g_counterPos[3].y, kBase);
  EXPECT_EQ(g_counterPos[9].y, kBase);
  // The right count drops from 1 to 0 although 20 was never on that pan, and then stays there.
  MoveScaleWeight(20, 0, -1);
  MoveScaleWeight(21, 0, -1);
  MoveScaleWeight(22, 0, -1);  // off an empty pan: stays 0
  EXPECT_EQ(g_rightPanCount, 0);
}

TEST_F(Scales, SixthWeightIsStackedButNotCounted) {
  for (int w = 0; w < 6; ++w) MoveScaleWeight(w, 1, 0);
  EXPECT_EQ(g_leftPanCount, 5);
  EXPECT_EQ(g_panSlots[5][PAN_LEFT], 5);
  // The tilt stays at that of five weights, which puts the base at 352; the sixth sits five steps
  // of 5 above it, at 377.
  EXPECT_EQ(g_counterPos[5].y, kBase - 12 + 25);
  EXPECT_EQ(g_panSlots[6][PAN_LEFT], -1);
}

TEST_F(Scales, ResetForgetsTheLastWeightSoARestartedLessonCanMoveItFirst) {
  MoveScaleWeight(7, 1, 0);
  ResetScales();
  EXPECT_EQ(g_leftPanCount, 0);
  EXPECT_EQ(GetScalesTilt(), 0.0f);
  InitScales();
  // Weight 7 was also the last one moved before the reset, so it would be ignored if that memory
  // survived.
  MoveScaleWeight(7, 1, 0);
  EXPECT_EQ(g_leftPanCount, 1);
}

TEST_F(Scales, CounterCountIsCappedAndTheActiveCounterKept) {
  SetCounterCount(40);
  EXPECT_EQ(GetCounterCount(), 30);
  SetCounterCount(13);
  EXPECT_EQ(GetCounterCount(), 13);
  SetActiveCounter(4);
  EXPECT_EQ(GetActiveCounter(), 4);
  SetActiveCounter(COUNTER_NONE);
  // With the count at 13 the active counter still reads 30, so it is not limited by the count.
  EXPECT_EQ(GetActiveCounter(), 30);
}

// The real scales model: the beam turns about X on the parent's side, the pans about their
// own Z, and a long run of frames leaves no drift.
class ScalesModel : public Scales {
 protected:
  void SetUp() override {
    Scales::SetUp();
    model_ = new CModelFile;
    // The resource is named by number, so the integer id travels in the name pointer.
    DXFILELOADRESOURCE r{nullptr, reinterpret_cast<LPCSTR>(uintptr_t{IDX_SCALES}), "XFILE"};
    ASSERT_EQ(model_->LoadFromResource(&r), S_OK);
    g_scalesModel = model_;
    // The rest poses are copied before any weight moves, as the tests build their expected
    // matrices from them.
    beamRest_ = *model_->FindFrame(SCALES_FRAME_BEAM)->GetMatrix();
    panRest_ = *model_->FindFrame(SCALES_FRAME_PAN_LEFT)->GetMatrix();
  }
  void TearDown() override {
    // The global is cleared first so that it never points at a deleted model.
    g_scalesModel = nullptr;
    delete model_;
  }
  CModelFile* model_ = nullptr;
  D3DMATRIX   beamRest_{}, panRest_{};
};

void expectMatrixNear(const D3DMATRIX& a, const D3DMATRIX& b, float tol) {
  const float* x = &a._11;
  const float* y = &b._11;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(x[i], y[i], tol) << "element " << i;
}

TEST_F(ScalesModel, TiltTurnsBeamAndPansByTheChange) {
  MoveScaleWeight(0, 1, 0);  // -2 degrees
  UpdateScalesPose();
  D3DMATRIX r, want;
  MakeRotationX(&r, -g_degToRad[2]);
  MultiplyMatrices(&want, &beamRest_, &r);
  expectMatrixNear(*model_->FindFrame(SCALES_FRAME_BEAM)->GetMatrix(), want, 1e-6f);
  // The pan turns by twice the tilt and the opposite way, +4 degrees for -2, and its rotation is
  // the first factor where the beam's is the second.
  MakeRotationZ(&r, 2 * g_degToRad[2]);
  MultiplyMatrices(&want, &r, &panRest_);
  expectMatrixNear(*model_->FindFrame(SCALES_FRAME_PAN_LEFT)->GetMatrix(), want, 1e-6f);
  // The tilt no longer changes, so these frames must leave the matrices alone; rounding added on
  // each frame would show up here.
  for (int i = 0; i < 200000; ++i) UpdateScalesPose();
  MakeRotationX(&r, -g_degToRad[2]);
  MultiplyMatrices(&want, &beamRest_, &r);
  expectMatrixNear(*model_->FindFrame(SCALES_FRAME_BEAM)->GetMatrix(), want, 1e-6f);
  // The reset restores the frames by itself, with no UpdateScalesPose after it.
  ResetScales();
  expectMatrixNear(*model_->FindFrame(SCALES_FRAME_BEAM)->GetMatrix(), beamRest_, 1e-6f);
  expectMatrixNear(*model_->FindFrame(SCALES_FRAME_PAN_LEFT)->GetMatrix(), panRest_, 1e-6f);
}

}  // namespace
