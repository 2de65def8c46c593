// The robot beside the board, drawn by the gl renderer in the tutor's own room: from each
// camera pose that shows the board's text, with the robot at home and where it stands for
// that view, resting, looking at the viewer and pointing at cells while it looks at them,
// every one of the 150 filled cells is drawn as it is without the robot (the pointing arm,
// which crosses them by design, is left out of those pictures).
#include <gtest/gtest.h>

#include <cstring>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/d3d/d3d_layer.h"
#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_text.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/robot/robot_pointing.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/room/room_globals.h"
#include "sumroom/shell/display.h"
#include "tests/board_gl/board_gl_fixture.h"

namespace {

constexpr int LINES = 10, COLUMNS = 15, CELLS = LINES * COLUMNS;
constexpr float CELL_W = 42.0f, CELL_H = 45.0f, BOARD_FACE_Z = 2389.0f;
constexpr int RANGED_FRAMES = 76;

struct ScreenRect {
  float x0, y0, x1, y1;
  bool Holds(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// World points onto the screen as the last frame's view and projection put them.
class ScreenMap {
 public:
  ScreenMap(int width, int height) : w_(float(width)), h_(float(height)) {
    D3DMATRIX view, proj;
    g_d3dDevice->GetTransform(D3DTRANSFORMSTATE_VIEW, &view);
    g_d3dDevice->GetTransform(D3DTRANSFORMSTATE_PROJECTION, &proj);
    MultiplyMatrices(&viewProj_, &view, &proj);
  }
  void Project(const D3DVECTOR& p, float& x, float& y) const {
    const D3DMATRIX& m = viewProj_;
    const float cx = p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41;
    const float cy = p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42;
    const float cw = p.x * m._14 + p.y * m._24 + p.z * m._34 + m._44;
    x = (cx / cw + 1) * 0.5f * w_;
    y = (1 - cy / cw) * 0.5f * h_;
  }
  // The screen rectangle of board cell k (line * 15 + column) on the board's face.
  ScreenRect Cell(int k) const {
    const D3DVECTOR& c = g_boardGrid.cellPos[k];
    ScreenRect r;
    Project({c.x - CELL_W / 2, c.y + CELL_H / 2, BOARD_FACE_Z}, r.x0, r.y0);
    Project({c.x + CELL_W / 2, c.y - CELL_H / 2, BOARD_FACE_Z}, r.x1, r.y1);
    return r;
  }

 private:
  float     w_, h_;
  D3DMATRIX viewProj_;
};

ModelFrame* RobotFrame(const char* name) { return g_robotModel->FindFrame(name); }

class RobotBesideBoardGl : public boardgl::BoardGlTest {
 protected:
  // The room, every board cell filled, the robot walked from home to the board as a help
  // topic walks it, and the arm's tables worked out there.
  void EnterWithFullBoard() {
    EnterBoardRoom();
    if (HasFatalFailure()) return;
    g_interactionMode = MODE_HELP;
    ASSERT_TRUE(FramesUntil([] { return GetRobotAction() == ACTION_IDLE; }, 10000));
    const char* const row = "0123456789ABCDE";
    const char* const lines[LINES] = {row, row, row, row, row, row, row, row, row, row};
    WriteLines(g_lessonText, lines, LINES);
    SetGlyphLayoutMode(GLYPHS_GRID);
    LayoutLessonCells();
    for (int n = 0; n < LINES; ++n) g_board->lineFlags[n] = 1;
    MapLessonTextToGlyphs();
  }
  static void WalkToBoard() {
    g_robotAnimator.SetFrameRange(0, 30, RANGED_FRAMES, RANGED_FRAMES);
    RequestRobotAction(ACTION_TURN_AND_WALK, 1);
    Frame();
    ASSERT_TRUE(FramesUntil([] { return GetRobotAction() == ACTION_IDLE; }, 10000));
    CRobotAnimator& a = g_robotAnimator;
    a.GoToBoardPlacement();
    for (int l = 0; l < LINES; ++l)
      for (int c = 0; c < COLUMNS; ++c) {
        const int k = l * COLUMNS + c;
        AimArmAtBoardCell(l, c, &a.armShoulder[k], &a.armElbow[k], &a.armWrist[k], &a.armPointer[k]);
      }
    a.SetPointTargetEnd(CELLS - 1);
  }
  static void StartPointing() {
    RequestRobotAction(ACTION_POINT_LEFT_ARM, 0);
    Frame();
    ASSERT_EQ(GetRobotAction(), ACTION_POINTING_LEFT_ARM);
  }
  static void PointAt(int k, bool lookAtCell) {
    const D3DVECTOR& c = g_boardGrid.cellPos[k];
    if (lookAtCell) SetRobotLookTarget(c.x, c.y, c.z);
    else SetRobotLookTarget(g_camera->GetPosition().x, g_camera->GetPosition().y, g_camera->GetPosition().z);
    g_robotAnimator.SetPointTarget(k);
    g_robotAnimator.ApplyPointPose();
  }
  static void View(int preset) {
    g_camera->position = g_camera->presetViews[preset].position;
    g_camera->angles = g_camera->presetViews[preset].angles;
    UpdateRoomScene(0.0f);
  }
};


// What a picture shows in the cells' rectangles: how many pixels of each differ clearly.
std::vector<int> CellsChanged(const seam::d3d::BackBuffer& a, const seam::d3d::BackBuffer& b, const ScreenMap& map) {
  std::vector<int> changed;
  for (int k = 0; k < CELLS; ++k) {
    const ScreenRect r = map.Cell(k);
    changed.push_back(boardgl::Changed(a, b, int(std::floor(r.x0)), int(std::floor(r.y0)), int(std::ceil(r.x1)),
                                       int(std::ceil(r.y1))));
  }
  return changed;
}

struct CameraPose {
  const char* name;
  int         preset;     // of g_camera->presetViews
  float       robotX;     // where the robot stands for this view, beside the board
};

void PrintTo(const CameraPose& p, std::ostream* os) { *os << p.name; }

// The board view (tests, lessons, the anchor view; help's view stands in the same place),
// the nearer presets 3..11, and the keyboard guide's view, which puts the robot 110 further
// right than the board placement.
const CameraPose kPoses[] = {
    {"board_view", 0, 1490.0f},
    {"near_presets", 3, 1490.0f},
    {"key_guide_view", 1, 1600.0f},
};

class RobotClearOfTheCells : public RobotBesideBoardGl, public ::testing::WithParamInterface<CameraPose> {
 protected:
  // The picture from the view with the robot as it stands; the pointing arm folded away to
  // nothing when pointing is on.
  seam::d3d::BackBuffer Picture(bool withRobot, bool withoutArm, const std::string& name = {}) {
    View(GetParam().preset);
    CModelFile* robot = g_robotModel;
    D3DMATRIX* arm = RobotFrame("JointTopleft")->GetMatrix();
    const D3DMATRIX keep = *arm;
    if (!withRobot) g_robotModel = nullptr;
    if (withoutArm) arm->_11 = arm->_12 = arm->_13 = arm->_21 = arm->_22 = arm->_23 = arm->_31 = arm->_32 = arm->_33 = 0;
    RenderRoomScene(0.0f);
    g_robotModel = robot;
    *arm = keep;
    if (!name.empty()) {
      EXPECT_TRUE(platform::d3d::SaveScreenshot(std::string(SUMROOM_BINARY_DIR) + "/robot_shots/" + name + ".png"));
    }
    seam::d3d::BackBuffer b;
    EXPECT_TRUE(seam::d3d::ReadBackBuffer(b));
    return b;
  }
  void ExpectCellsAsWithout(const seam::d3d::BackBuffer& without, const char* what, bool withoutArm) {
    const seam::d3d::BackBuffer with = Picture(true, withoutArm);
    const ScreenMap map(with.width, with.height);
    const std::vector<int> changed = CellsChanged(with, without, map);
    for (int k = 0; k < CELLS; ++k)
      EXPECT_EQ(changed[k], 0) << what << ": the robot covers pixels of cell " << k << " (line " << k / COLUMNS
                               << ", column " << k % COLUMNS << ")";
  }
  void LookAtViewer() {
    View(GetParam().preset);
    const D3DVECTOR& eye = g_camera->GetPosition();
    SetRobotLookTarget(eye.x, eye.y, eye.z);
    RequestRobotAction(ACTION_LOOK_AT_TARGET, 1);
    Frame();
    ASSERT_EQ(GetRobotAction(), ACTION_LOOKING_AT_TARGET);
  }
};

TEST_P(RobotClearOfTheCells, FromTheViewAtHomeAndBesideTheBoard) {
  std::filesystem::create_directories(std::string(SUMROOM_BINARY_DIR) + "/robot_shots");
  EnterWithFullBoard();
  const std::string view = GetParam().name;
  CModelFile* robot = g_robotModel;
  const seam::d3d::BackBuffer without = Picture(false, false, view + "_without_robot");
  ASSERT_EQ(g_robotModel, robot);

  // At home: resting, then following the viewer with its eyes.
  ExpectCellsAsWithout(without, "at home, resting", false);
  LookAtViewer();
  ExpectCellsAsWithout(without, "at home, looking at the viewer", false);
  RequestRobotAction(ACTION_REST_POSE, 1);
  ASSERT_TRUE(FramesUntil([] { return GetRobotAction() == ACTION_IDLE; }, 2000));

  // Beside the board, as a help topic or a lesson holds it while a page is shown.
  WalkToBoard();
  g_robotPosition.x = GetParam().robotX;
  Picture(true, false, view + "_beside_board");
  ExpectCellsAsWithout(without, "beside the board, resting", false);
  LookAtViewer();
  ExpectCellsAsWithout(without, "beside the board, looking at the viewer", false);
  RequestRobotAction(ACTION_REST_POSE, 1);
  ASSERT_TRUE(FramesUntil([] { return GetRobotAction() == ACTION_IDLE; }, 2000));
  StartPointing();
  // The corners, the middle and the right-hand columns, where the head turns furthest.
  for (int k : {0, 14, 67, 74, 142, 149}) {
    PointAt(k, true);
    ExpectCellsAsWithout(without, ("pointing at and looking at cell " + std::to_string(k)).c_str(), true);
  }
  PointAt(149, false);
  Picture(true, false, view + "_pointing_149");
  ExpectCellsAsWithout(without, "pointing at cell 149, looking at the viewer", true);
}

INSTANTIATE_TEST_SUITE_P(Views, RobotClearOfTheCells, ::testing::ValuesIn(kPoses),
                         [](const ::testing::TestParamInfo<CameraPose>& p) { return std::string(p.param.name); });

}  // namespace
