// The scales (190): a post on a round base holding a beam that tips about a pin at the
// pivot frame, and two round pans riding on the beam's ends. Each pan is a body of
// revolution about its own z axis (vertical), so the turn the tutor gives it cannot show.
#include <cmath>
#include <vector>

#include "platform/res/content_ids.h"
#include "tools/assetgen/room/room_models.h"
#include "tools/assetgen/room/room_parts.h"

namespace assetgen::room {
namespace {

const xfile::Material kGold = Tex("gold.bmp");
const xfile::Material kStand = Tex("whitegray.bmp");
// The lesson writes its sum's white "=" in front of the post's foot, so the post and the
// base are dark metal.
const xfile::Material kPost = Tex("robotextra.bmp");

// A pan in its own space: floor top at z = 0, rim above, a stem below down to the beam.
Shape Pan() {
  const float r = SCALES_PAN_RADIUS;
  // A deep bowl: the wall rises 0.09 above the floor, with a rolled lip.
  const ProfilePoint profile[] = {{0, -0.05f},          {0.04f, -0.05f},     {0.04f, -0.025f},      {r - 0.08f, -0.025f},
                                  {r - 0.01f, 0.0f},    {r + 0.002f, 0.07f}, {r + 0.012f, 0.09f},   {r + 0.004f, 0.1f},
                                  {r - 0.01f, 0.085f},  {r - 0.022f, 0.0f},  {0, 0.0f}};
  // Revolved about y, then y turned onto the pan's own z.
  return Transform(Lathe(profile, 32), RotX(kPi / 2));
}

}  // namespace

xfile::Scene BuildScales() {
  xfile::Scene scene;
  xfile::Frame& root = AddFrame(scene, FRAME_SCENE_ROOT);
  // Base plate with a rounded edge and a low boss, then the post.
  const ProfilePoint base[] = {{0, 0}, {0.48f, 0}, {0.5f, 0.02f}, {0.49f, 0.05f}, {0.16f, 0.05f}, {0.12f, 0.09f}, {0, 0.09f}};
  AddPart(root, Lathe(base, 48), kPost);
  // The post as thick as it may be, with a collar at its foot and one under the yoke.
  AddPart(root, Cylinder(0.05f, 0.09f, 1.23f, 24, false, true), kPost);
  AddPart(root, Cone(0.11f, 0.05f, 0.09f, 0.2f, 32, false, false), kPost);
  AddPart(root, Transform(Torus(0.05f, 0.014f, 24, 8), Translate(0, 1.2f, 0)), kGold);
  // Yoke at the top of the post: two cheeks either side of the beam holding the pin.
  AddPart(root, Box({-0.12f, 1.22f, -0.06f}, {0.12f, 1.25f, 0.06f}), kStand);
  for (float side : {-1.0f, 1.0f}) {
    float x0 = side * 0.08f, x1 = side * 0.11f;
    AddPart(root, Box({std::min(x0, x1), 1.22f, -0.05f}, {std::max(x0, x1), SCALES_PIVOT_Y + 0.04f, 0.06f}), kStand);
  }
  AddPart(root, Transform(Cylinder(0.022f, -0.12f, 0.12f, 16), Mul(RotZ(-kPi / 2), Translate(0, SCALES_PIVOT_Y, 0))), kGold);
  // A dial behind the needle, with a mark for every 2 degrees of tilt up to 10 each way,
  // held on a stay from the back cheek.
  std::vector<P2> fan;
  const float a0 = 16 * kPi / 180, r0 = 0.18f, r1 = 0.33f;
  for (int i = 0; i <= 12; ++i) {
    float a = -a0 + 2 * a0 * i / 12;
    fan.push_back({r1 * std::sin(a), r1 * std::cos(a)});
  }
  for (int i = 12; i >= 0; --i) {
    float a = -a0 + 2 * a0 * i / 12;
    fan.push_back({r0 * std::sin(a), r0 * std::cos(a)});
  }
  // Paper x onto the scales' z, paper y up, depth along x (the side facing the lesson).
  const Mat onto = Mul(Mat{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, Translate(0, SCALES_PIVOT_Y, 0));
  AddPart(root, Transform(Extrude(fan, {}, -0.05f, -0.04f), onto), kStand);
  for (int k = -5; k <= 5; ++k) {
    float a = k * 2 * kPi / 180, len = k % 5 == 0 ? 0.07f : 0.045f, hw = k % 5 == 0 ? 0.008f : 0.005f;
    Shape mark = Box({-hw, r1 - 0.01f - len, -0.04f}, {hw, r1 - 0.01f, -0.034f});
    AddPart(root, Transform(mark, Mul(RotZ(-a), onto)), kGold);
  }
  AddPart(root, Box({-0.085f, SCALES_PIVOT_Y + 0.03f, -0.012f}, {-0.045f, SCALES_PIVOT_Y + r0 + 0.01f, 0.012f}), kStand);

  xfile::Frame& pivot = AddFrame(root, SCALES_FRAME_PIVOT, Translate(0, SCALES_PIVOT_Y, 0));
  xfile::Frame& beam = AddFrame(pivot, SCALES_FRAME_BEAM);
  AddPart(beam, BeveledBox({-0.065f, -0.105f, -1.25f}, {0.065f, -0.045f, 1.25f}, 0.015f), kGold);
  // Centre plate from the beam up round the pin, and a needle that shows the tilt.
  AddPart(beam, BeveledBox({-0.04f, -0.08f, -0.12f}, {0.04f, 0.06f, 0.12f}, 0.012f), kGold);
  // A broad needle, tapering to an arrowhead that sweeps the dial's marks.
  const V3 needle[8] = {{-0.016f, 0.05f, -0.03f}, {0.016f, 0.05f, -0.03f}, {-0.016f, 0.3f, -0.012f}, {0.016f, 0.3f, -0.012f},
                        {-0.016f, 0.05f, 0.03f},  {0.016f, 0.05f, 0.03f},  {-0.016f, 0.3f, 0.012f},  {0.016f, 0.3f, 0.012f}};
  AddPart(beam, Hexahedron(needle), kGold);
  AddPart(beam, Cone(0.035f, 0.0f, 0.29f, 0.37f, 4), kGold);  // corners along z: a flat arrowhead seen from +x

  Shape pan = Pan();
  xfile::Frame& left = AddFrame(beam, SCALES_FRAME_PAN_LEFT, Mul(RotX(-kPi / 2), Translate(0, 0, -SCALES_PAN_Z)));
  AddPart(left, pan, kGold);
  xfile::Frame& right = AddFrame(beam, SCALES_FRAME_PAN_RIGHT, Mul(RotX(-kPi / 2), Translate(0, 0, SCALES_PAN_Z)));
  AddPart(right, pan, kGold);
  return scene;
}

}  // namespace assetgen::room
