// The board with every cell filled and the robot walked beside it, in the tutor's own room
// through the gl renderer, and where the last frame put world points on the screen: for the
// robot's tests that look at it from the board views.
#pragma once

#include <gtest/gtest.h>

#include "platform/d3d/d3d_layer.h"
#include "platform/kit/kit_math.h"
#include "platform/kit/kit_model.h"
#include "sumroom/board/board.h"
#include "sumroom/board/board_text.h"
#include "sumroom/robot/robot_action.h"
#include "sumroom/robot/robot_globals.h"
#include "sumroom/robot/robot_pointing.h"
#include "sumroom/robot/robot_update.h"
#include "sumroom/room/camera.h"
#include "sumroom/room/model_resources.h"
#include "sumroom/shell/display.h"
#include "tests/board_gl/board_gl_fixture.h"

namespace robotview {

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

inline ModelFrame* RobotFrame(const char* name) { return g_robotModel->FindFrame(name); }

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
}  // namespace robotview
