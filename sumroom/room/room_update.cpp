// The room's per-frame update (room_frame.h).
#include <cmath>
#include <iterator>

#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/res/content_ids.h"
#include "platform/win32/clock.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_globals.h"
#include "sumroom/lessons/lesson_services.h"
#include "sumroom/robot/robot_animator.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/pending_room.h"
#include "sumroom/room/room_box.h"
#include "sumroom/room/room_frame.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/room/sphere_mesh.h"
#include "sumroom/scripts/help_guide.h"
#include "sumroom/shell/panel_lights.h"
#include "sumroom/shell/state_chain.h"

namespace {

constexpr float UPDATE_PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;
constexpr float MOON_ORBIT = 1400.0f;
constexpr int   SKY_STEP_FRAMES = 150;   // a sky step needs more frames than this
constexpr DWORD SKY_STEP_MS = 10000;
constexpr float CLOCK_SCALE = 14.0f;
constexpr float SCALES_SCALE = 8.0f;
constexpr const char* SCALED_FRAME = FRAME_SCENE_ROOT;

constexpr int TEST_IDLE = 0;
constexpr int TEST_RUNNING = 1;
constexpr int TEST_FINISHED = 2;

using LessonTick = void (*)(float);
// Four of the lesson functions take no time step; these wrappers drop it so that all nine lessons
// fit one table of LessonTick.
void Contents(float) { RunLessonContents(); }
void Introduction(float) { RunLessonIntroduction(); }
void TwoNumbers(float) { RunTwoNumberWorkout(); }
void ThreeNumbers(float) { RunThreeNumberWorkout(); }
// Lessons 1..9.
const LessonTick kLessonTicks[] = {Contents, Introduction, RunLessonEqualsSign, RunLessonAddingTo4,
                                   RunLessonAddingTo20, RunLessonUsingColumns, RunLessonHelpfulTips,
                                   TwoNumbers, ThreeNumbers};
// Help topics 1..10.
void (*const kHelpTicks[])() = {RunHelpTopicContents, RunHelpTopicGettingStarted, RunHelpTopicHelpMode,
                                RunHelpTopicLearnMode, RunHelpTopicKeyboardTest, RunHelpTopicMouseTest,
                                RunHelpTopicGrid, RunHelpTopicExitAndOff, RunHelpTopicMovingAround,
                                RunHelpTopicWelcome};

// out := [RY(yaw) ·] S(scale) · T(p).
void PlacedMatrix(D3DMATRIX* out, float yaw, bool turn, float scale, const D3DVECTOR& p) {
  // The factors are multiplied in the order turn, scale, move, so p is in room units and is itself
  // neither turned nor scaled. The result is rebuilt from identity on each call, so nothing
  // carries over from the last frame.
  D3DMATRIX m;
  MakeIdentityMatrix(out);
  if (turn) MakeRotationY(out, yaw);
  if (scale != 1.0f) {
    MakeScaleMatrix(&m, scale, scale, scale);
    MultiplyMatrices(out, out, &m);
  }
  MakeTranslationMatrix(&m, p.x, p.y, p.z);
  MultiplyMatrices(out, out, &m);
}

// The model's top frame scaled by the same factor as its world matrix.
void ScaleTopFrame(CModelFile* model, float scale) {
  // The frame's matrix is overwritten, not multiplied, so repeating this on every update does not
  // make the scale grow. A model without that frame is left as it is.
  if (ModelFrame* f = model->FindFrame(SCALED_FRAME)) MakeScaleMatrix(f->GetMatrix(), scale, scale, scale);
}

// Needs a loaded g_scalesModel; both callers test it first.
void PlaceScales() {
  ScaleTopFrame(g_scalesModel, SCALES_SCALE);
  PlacedMatrix(&g_scalesWorld, g_scalesAngles.y, true, SCALES_SCALE, g_scalesPosition);
}

void ModeStep(float dt) {
  switch (GetInteractionMode()) {
    case MODE_LEARN: {
      // On frames that stop here the scales are not placed; the render then does it through
      // PlaceScalesForDrawing.
      if (g_lessonActive != 1 || IsScriptRunning() != 1) return;
      const int n = GetLessonNumber();
      // Lessons and help topics count from 1 and their tables from 0, so lesson 3 runs
      // kLessonTicks[2]. A number outside the table runs nothing.
      if (n < 1 || n > static_cast<int>(std::size(kLessonTicks))) return;
      kLessonTicks[n - 1](dt);
      if (n == LESSON_EQUALS_SIGN && g_scalesModel) {
        UpdateScalesPose(dt);
        PlaceScales();
      }
      return;
    }
    case MODE_HELP: {
      if (g_helpActive != 1) return;
      const int t = GetHelpTopic();
      if (t >= 1 && t <= static_cast<int>(std::size(kHelpTicks))) kHelpTicks[t - 1]();
      return;
    }
    case MODE_KEY_GUIDE:
      if (g_keyGuideActive == 1) RunKeyGuide();
      return;
    case MODE_TEST:
      if (!g_board) return;
      // A running or finished test maps its text and then its status, an idle one the status
      // alone, and any other state nothing.
      if (g_board->testState == TEST_RUNNING || g_board->testState == TEST_FINISHED) {
        g_board->MapTextToGlyphs();
        g_board->MapStatusToGlyphs();
      } else if (g_board->testState == TEST_IDLE) {
        g_board->MapStatusToGlyphs();
      }
      return;
    default:
      return;
  }
}

// The Earth turns and the Moon orbits in discrete steps: at most one every 10 s and never
// within 151 frames of the last.
void SkyStep() {
  // Both gates must be open. At 60 frames a second 151 frames take about 2.5 s, so the 10 s
  // deadline decides; at 10 a second they take 15.1 s, so the count decides.
  if (++g_skyFrameCount <= SKY_STEP_FRAMES) return;
  if (timeGetTime() <= g_skyStepDeadline) return;
  g_earthAngle -= g_earthStep;
  // The wrap comes as soon as the angle is no longer above one step. With a step of 0.1, 0.25
  // becomes 0.15, and the next step's 0.05 is replaced by 2π.
  if (!(g_earthAngle > g_earthStep)) g_earthAngle = TWO_PI;
  // The Moon's angle grows while the Earth's falls. Within one step of 2π it restarts at one step,
  // not at 0, because 2π and 0 are the same place on the orbit.
  if (g_moonOrbitAngle < TWO_PI - g_moonStep) {
    g_moonOrbitAngle += g_moonStep;
    if (g_moonOrbitAngle > TWO_PI) g_moonOrbitAngle = TWO_PI;
  } else {
    g_moonOrbitAngle = g_moonStep;
  }
  g_moonX = std::cos(g_moonOrbitAngle) * MOON_ORBIT + g_earthPosition.x;
  g_moonZ = std::sin(g_moonOrbitAngle) * MOON_ORBIT + g_earthPosition.z;
  g_skyFrameCount = 0;
  // Counted from now and not from the old deadline, so after a long pause a single step follows
  // and missed ones are not made up.
  g_skyStepDeadline = timeGetTime() + SKY_STEP_MS;
}

void WallCylinderMatrices() {
  D3DMATRIX m;
  for (int i = 0; i < WALL_CYLINDER_COUNT; ++i) {
    const bool lying = i >= 2;  // two upright, two lying along z
    MakeIdentityMatrix(&g_wallCylinderWorld[i]);
    if (lying) MakeRotationX(&g_wallCylinderWorld[i], UPDATE_PI / 2);
    const float s = lying ? 50.0f : 60.0f;
    MakeScaleMatrix(&m, s, s, s);
    MultiplyMatrices(&g_wallCylinderWorld[i], &g_wallCylinderWorld[i], &m);
    const D3DVECTOR& p = g_wallCylinderPos[i];
    MakeTranslationMatrix(&m, p.x, p.y, p.z);
    MultiplyMatrices(&g_wallCylinderWorld[i], &g_wallCylinderWorld[i], &m);
  }
}

}  // namespace

// The render's DrawModel sets a model's world matrix back to identity after drawing, so the
// matrices of the clock, robot, computer and tables must be written again on every update. Without
// that the model would be drawn at the origin on the next frame.
void UpdateRoomScene(float dt) {
  ModeStep(dt);
  UpdateWallClock();
  if (g_clockModel) {
    ScaleTopFrame(g_clockModel, CLOCK_SCALE);
    PlacedMatrix(&g_clockWorld, g_clockAngle, true, CLOCK_SCALE, g_clockPosition);
  }
  for (int i : {ROOM_BOX_DOOR, 1, 2, ROOM_BOX_SCREEN})
    if (g_roomBoxes[i]) g_roomBoxes[i]->Update(dt);
  if (g_robotModel) {
    UpdateRobot(dt);
    ApplyRobotPose();
    ScaleTopFrame(g_robotModel, g_robotScale);
    PlacedMatrix(&g_robotWorld, 0, false, g_robotScale, g_robotPosition);
  }
  if (g_computerModel) PlacedMatrix(&g_computerWorld, g_computerAngle, true, 1, g_computerPosition);
  if (g_tableModel) {
    PlacedMatrix(&g_table1World, g_table1Angle, true, 1, g_table1Position);
    PlacedMatrix(&g_table2World, 0, false, 1, g_table2Position);
  }
  // This is the same condition under which the render draws the cursor. A slot out of range falls
  // back to 0, which keeps the index inside g_answerMarkerPos.
  if (g_keyboardCursorModel && g_testActive == 1) {
    int slot = GetAnswerSlot();
    if (slot < 0 || slot >= ANSWER_MARKER_COUNT) slot = 0;
    PlacedMatrix(&g_keyboardCursorWorld, 0, false, 1, g_answerMarkerPos[slot]);
  }
  RunTourEvent();
  // Runs before the Earth's and the Moon's matrices are built, so that a step shows in the same
  // frame.
  SkyStep();
  if (g_earthMesh) PlacedMatrix(&g_earthWorld, g_earthAngle, true, 1, g_earthPosition);
  if (g_moonMesh)
    PlacedMatrix(&g_moonWorld, g_earthAngle, true, 1, {g_moonX, g_earthPosition.y + 100.0f, g_moonZ});
  // The flag is cleared only once the mesh exists, so a star sphere loaded late still gets its
  // matrix. Once is enough because the render does not reset this matrix after drawing.
  if (g_starsMatrixPending == 1 && g_starsMesh) {
    PlacedMatrix(&g_starsWorld, g_starsAngle, true, 1, g_starsPosition);
    g_starsMatrixPending = 0;
  }
  // Later changes to g_wallCylinderPos do not show until this flag is set to 1 again.
  if (g_wallCylindersPending == 1) {
    WallCylinderMatrices();
    g_wallCylindersPending = 0;
  }
}

// The scales' matrix, for the frames on which they are drawn but no lesson tick placed them.
void PlaceScalesForDrawing() {
  // Repeating the placement within a frame does no harm, since both matrices are written afresh
  // from the same globals.
  if (g_scalesModel) PlaceScales();
}
