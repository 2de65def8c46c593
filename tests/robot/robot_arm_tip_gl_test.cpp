// Where the pointing arm's drawn tip lands, seen from the board view, for each of the 150
// board cells the arm's tables are worked out for beside the board: on the line from the
// shoulder towards the cell, less than a cell's width off it. How far each tip lies from
// its cell's centre is printed: the aiming's reach of 426 and its 50 more for cells on the
// robot's left leave the far columns short and the middle ones overshot, whatever the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/robot/robot_board_view.h"

namespace {

using namespace robotview;

D3DVECTOR Apply(const D3DVECTOR& v, const D3DMATRIX& m) {
  return {v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42,
          v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43};
}

// The world matrix of a frame of the robot as drawn: its frames' matrices, then the scale
// and position the room's update gives the robot.
D3DMATRIX FrameToWorld(const ModelFrame* target) {
  std::vector<ModelFrame*> path;
  auto find = [&](auto&& self, ModelFrame* f) -> bool {
    path.push_back(f);
    if (f == target) return true;
    for (auto& c : f->Children())
      if (self(self, c.get())) return true;
    path.pop_back();
    return false;
  };
  find(find, g_robotModel->GetRoot());
  D3DMATRIX s, t, out;
  MakeScaleMatrix(&s, g_robotScale, g_robotScale, g_robotScale);
  MakeTranslationMatrix(&t, g_robotPosition.x, g_robotPosition.y, g_robotPosition.z);
  MultiplyMatrices(&out, &s, &t);
  for (ModelFrame* f : path) MultiplyMatrices(&out, f->GetMatrix(), &out);
  return out;
}

// Every vertex under frame f (whose parent's world matrix is parent), in world units.
template <typename F>
void ForEachVertex(ModelFrame* f, const D3DMATRIX& parent, F&& fn) {
  D3DMATRIX m;
  MultiplyMatrices(&m, f->GetMatrix(), &parent);
  for (ModelMesh& mesh : f->Meshes())
    for (ModelMaterialGroup& g : mesh.groups)
      for (ModelBatch& b : g.batches)
        for (const D3DVERTEX& v : b.vertices) fn(Apply({v.x, v.y, v.z}, m));
  for (auto& c : f->Children()) ForEachVertex(c.get(), m, fn);
}

// The drawn tip of the left arm: the point of its forearm, hand and pointer farthest from
// the elbow, where the arm ends whether it is bent or straight.
D3DVECTOR LeftArmTip() {
  ModelFrame* elbow = RobotFrame("JointElbowleft");
  const D3DMATRIX e = FrameToWorld(elbow);
  const D3DVECTOR pivot{e._41, e._42, e._43};
  D3DVECTOR tip = pivot;
  float best = -1;
  ForEachVertex(elbow, FrameToWorld(RobotFrame("JointTopleft")), [&](const D3DVECTOR& p) {
    const float d = std::hypot(p.x - pivot.x, p.y - pivot.y, p.z - pivot.z);
    if (d > best) best = d, tip = p;
  });
  return tip;
}

using RobotArmTipGl = RobotBesideBoardGl;

TEST_F(RobotArmTipGl, TheDrawnTipLiesOnTheLineFromTheShoulderToEachCell) {
  EnterWithFullBoard();
  WalkToBoard();
  StartPointing();
  View(0);
  RenderRoomScene(0.0f);
  const ScreenMap map(800, 600);
  float worst = 0, worstAcross = 0;
  int inside = 0;
  for (int k = 0; k < CELLS; ++k) {
    PointAt(k, true);
    View(0);
    const D3DMATRIX shoulder = FrameToWorld(RobotFrame("JointTopleft"));
    float tx, ty, sx, sy;
    map.Project(LeftArmTip(), tx, ty);
    map.Project({shoulder._41, shoulder._42, shoulder._43}, sx, sy);
    const ScreenRect r = map.Cell(k);
    const float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    const float lx = cx - sx, ly = cy - sy, length = std::hypot(lx, ly);
    const float across = std::fabs((tx - sx) * ly - (ty - sy) * lx) / length;
    const float along = ((tx - sx) * lx + (ty - sy) * ly) / length - length;
    worst = std::max(worst, std::hypot(tx - cx, ty - cy));
    inside += r.Holds(tx, ty);
    // The last column stands level with the shoulder, where the aiming bends the arm up or
    // down beside the body rather than out towards the cell.
    if (k % COLUMNS == COLUMNS - 1) continue;
    worstAcross = std::max(worstAcross, across);
    EXPECT_LT(across, r.x1 - r.x0) << "cell " << k << ": the tip lies " << across << " px off the line to it ("
                                   << along << " px past the cell along it)";
  }
  std::printf("tips from their cells' centres: worst %.1f px; %d of %d inside their cells; worst %.1f px off the line\n",
              worst, inside, CELLS, worstAcross);
}

}  // namespace
