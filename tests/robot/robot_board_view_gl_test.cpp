// The robot beside the board, drawn by the gl renderer in the tutor's own room: from each
// camera pose that shows the board's text, with the robot at home and where it stands for
// that view, resting, looking at the viewer and pointing at cells while it looks at them,
// every one of the 150 filled cells is drawn as it is without the robot (the pointing arm,
// which crosses them by design, is left out of those pictures).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/d3d/d3d_layer.h"
#include "platform/testing/seam_d3d.h"
#include "sumroom/room/room_globals.h"
#include "tests/robot/robot_board_view.h"

namespace {

using namespace robotview;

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
