// The robot (169): a friendly biped whose joint frames sit at their pivots with identity
// rotations, front +z, left limbs on +x. Arms telescope: at rest the hand rod and the
// pointer lie folded inside the forearm, and a turn of π at the wrist and at the pointer
// joint slides them out in line with it, which is what the arm aiming counts on.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/res/content_ids.h"
#include "tools/assetgen/room/room_models.h"
#include "tools/assetgen/room/room_parts.h"

namespace assetgen::room {
namespace {

const xfile::Material kShell = Tex("robotbody.bmp");    // white shell
const xfile::Material kJoint = Tex("robotextra.bmp");   // dark metal
const xfile::Material kAccent = Tex("red.bmp");         // the one strong colour: chest, limbs, ears
const xfile::Material kPlain = Tex("whitegray.bmp");    // eyelids: plain, no panel lines
const xfile::Material kTrim = Tex("gold.bmp");
const xfile::Material kFoot = Tex("feet.bmp");
const xfile::Material kTip = Tex("red.bmp");
const xfile::Material kEyeWhite = Tex("charcolour.bmp");
const xfile::Material kIris = Glow("yellow.bmp", 0.6f);

// Heights of the frames in model units, from the soles up.
constexpr float kKneeY = 0.67f, kAnkleY = 0.17f;
constexpr float kTorsoTop = 1.45f;  // under ROBOT_FRAME_BODY
constexpr float kTorsoFront = 0.185f;
constexpr float kTorsoHalfWidth = 0.23f;  // leaves the hanging arms clear of the chest

// Beside the board the robot stands between the viewer and the board's right-hand columns,
// and its head turns and nods freely towards the cells and the viewer. So the neck's pivot
// sits in the middle of the head, and the head and everything on it keep within about 0.29
// of that pivot towards the front and the sides: however it turns, it stays clear of the
// cells. The back of the head is free.
constexpr float kNeckY = 3.15f;   // under ROBOT_FRAME_UPPER_BODY, the head's middle
constexpr float kHeadY = kNeckY;  // under ROBOT_FRAME_NECK
constexpr float kHeadHalfWidth = 0.215f, kHeadBottom = -0.27f, kHeadTop = 0.28f;
constexpr float kHeadBack = -0.36f, kFace = 0.12f;
constexpr float kEyeRadius = 0.08f;
// The eye pivot's depth (within the 0.27..0.33 the checker allows) lies in front of the
// balls and their centres well below its hinge line: the blink's small turn then carries
// each lid, a shell just inside its ball, forwards and down through the front of the ball,
// so that shut it covers the iris and all below it. kLidInset is how far inside its ball a
// resting lid lies.
constexpr float kEyePivotZ = 0.272f, kEyeDrop = 0.14f, kEyeCentreZ = 0.14f, kLidInset = 0.0025f;
// How far round each ball and its lid go from the front: past the face, into the head; and
// their facets, fine enough that a ball's flats stay outside the lash line on its lid.
constexpr float kEyeReach = 1.9f;
constexpr int kEyeRings = 12, kEyeAround = 24;

Shape Ball(float r, V3 at = {}) { return Transform(Sphere(r, 16, 8), Translate(at)); }
// A cap of the sphere of the given radius about the origin round its +z pole, out to the
// polar angle `reach`. Caps of one reach and tessellation are scaled copies of each other,
// so a smaller one lies wholly inside a larger one, facets and all.
Shape EyeCap(float radius, float reach, int rings = 8, int around = 24) {
  std::vector<ProfilePoint> p;
  for (int k = 0; k <= rings; ++k) {
    const float t = reach * float(rings - k) / rings;  // from the rim up to the pole
    p.push_back({radius * std::sin(t), radius * std::cos(t)});
  }
  return Transform(Lathe(p, around, true), RotX(kPi / 2));
}
// A disc laid on the sphere of the given radius: a cap out to `across` from the +z axis. The
// iris, pupil and highlight are stacked 0.0006 apart, their facets fine enough that each
// stays above the one below.
Shape EyeDisc(float radius, float across, int rings, int around) {
  return EyeCap(radius, std::asin(std::min(1.0f, across / radius)), rings, around);
}
// The line where a shut lid meets the lower lid: a thin band laid on the sphere of the given
// radius about the origin, sagging in the middle like a sleeping eye's. Small facets, so that
// the band keeps close to its sphere.
Shape LashLine(float radius) {
  const int kSegments = 24, kStrips = 2;
  const float kHalfSpan = 0.078f, kTop = -0.006f, kSag = 0.024f, kHalfWidth = 0.0055f;
  auto on = [&](float t, float across) {
    const float x = t * kHalfSpan, y = kTop - kSag * (1 - t * t) + across * kHalfWidth;
    return V3{x, y, std::sqrt(radius * radius - x * x - y * y)};
  };
  Shape s;
  for (int i = 0; i < kSegments; ++i)
    for (int k = 0; k < kStrips; ++k) {
      const float t0 = -1 + 2.f * i / kSegments, t1 = -1 + 2.f * (i + 1) / kSegments;
      const float w0 = -1 + 2.f * k / kStrips, w1 = -1 + 2.f * (k + 1) / kStrips;
      const V3 a = on(t0, w1), b = on(t1, w1), c = on(t1, w0), d = on(t0, w0);
      Shape q;
      q.AddFlatQuad(a, b, c, d);
      if (Dot(q.verts[0].n, a) < 0) q = Shape(), q.AddFlatQuad(d, c, b, a);
      s.Add(q);
    }
  return s;
}

Shape Rod(float r, float y0, float y1, int around = 16) { return Cylinder(r, y0, y1, around); }
// A rod with rounded ends: a limb segment from y0 up to y1.
Shape Capsule(float r, float y0, float y1, int around = 16) {
  Shape s = Cylinder(r, y0, y1, around, false, false);
  s.Add(Ball(r, {0, y0, 0}));
  s.Add(Ball(r, {0, y1, 0}));
  return s;
}
// A cylinder along x (ear discs), from x0 to x1.
Shape RodX(float r, float x0, float x1, V3 at) {
  return Transform(Cylinder(r, x0, x1, 20), Mul(RotZ(-kPi / 2), Translate(at)));
}
// A cylinder along z, from z0 to z1.
Shape RodZ(float r, float z0, float z1, V3 at, int around = 24) {
  return Transform(Cylinder(r, z0, z1, around), Mul(RotX(kPi / 2), Translate(at)));
}

// A smile: a tube bent along the lower part of a circle in the x-y plane, with round ends.
Shape Smile(float radius, float tube, float spanDeg, V3 centre) {
  Shape s;
  const int kSegments = 10;
  const float a0 = -kPi / 2 - spanDeg * kPi / 360, step = spanDeg * kPi / 180 / kSegments;
  V3 prev{};
  for (int i = 0; i <= kSegments; ++i) {
    const float a = a0 + step * i;
    const V3 p{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z};
    s.Add(Ball(tube, p));
    if (i > 0) {
      // A short rod between neighbours, turned to lie along the arc.
      const V3 mid{(p.x + prev.x) / 2, (p.y + prev.y) / 2, p.z};
      const float len = radius * step;
      s.Add(Transform(Cylinder(tube, -len / 2, len / 2, 12, false, false), Mul(RotZ(a - step / 2), Translate(mid))));
    }
    prev = p;
  }
  return s;
}

void BuildHead(xfile::Frame& neck) {
  xfile::Frame& head = AddFrame(neck, ROBOT_FRAME_HEAD, Translate(0, kHeadY - kNeckY, 0));
  AddPart(head, BeveledBox({-kHeadHalfWidth, kHeadBottom, kHeadBack}, {kHeadHalfWidth, kHeadTop, kFace}, 0.08f), kShell);
  // A smile under the eyes, and round cheeks in the accent colour.
  AddPart(head, Smile(0.065f, 0.018f, 110, {0, -0.09f, kFace - 0.004f}), kJoint);
  for (float side : {1.0f, -1.0f})
    AddPart(head, Transform(Ellipsoid({0.04f, 0.028f, 0.016f}, 16, 8), Translate(side * 0.14f, -0.13f, kFace - 0.01f)), kAccent);
  // Ears: a plain disc on the right; on the left the disc carries the spinning earring.
  AddPart(head, RodX(0.075f, 0, 0.025f, {-kHeadHalfWidth - 0.02f, 0.0f, -0.08f}), kAccent);
  AddPart(head, RodX(0.075f, 0, 0.025f, {kHeadHalfWidth - 0.005f, 0.0f, -0.08f}), kAccent);

  // Eyes: big white balls standing out of the face, looking straight ahead, with a glowing
  // iris, a dark pupil and a highlight laid on the ball as thin shells. At rest the lids
  // are hidden inside the balls; shut they cover each eye's front.
  xfile::Frame& eyes = AddFrame(head, ROBOT_FRAME_EYE_PIVOT, Translate(0, ROBOT_EYE_Y - kHeadY, kEyePivotZ));
  const float ballZ = kEyeCentreZ - kEyePivotZ;
  for (float side : {1.0f, -1.0f}) {
    const V3 c{side * ROBOT_EYELID_X, -kEyeDrop, ballZ};
    AddPart(eyes, Transform(EyeCap(kEyeRadius, kEyeReach, kEyeRings, kEyeAround), Translate(c)), kEyeWhite);
    AddPart(eyes, Transform(EyeDisc(kEyeRadius + 0.0006f, 0.044f, 6, 32), Translate(c)), kIris);
    AddPart(eyes, Transform(EyeDisc(kEyeRadius + 0.0012f, 0.024f, 4, 24), Translate(c)), kJoint);
    AddPart(eyes, Transform(EyeDisc(kEyeRadius + 0.0018f, 0.011f, 3, 16), Mul(RotX(-0.3f), Mul(RotY(-0.17f), Translate(c)))), kEyeWhite);
    AddPart(eyes, Transform(Torus(kEyeRadius + 0.003f, 0.015f, 24, 5), Mul(RotX(kPi / 2), Translate(c))), kJoint);
  }
  for (auto [name, side] : {std::pair{ROBOT_FRAME_EYELID_LEFT, 1.0f}, std::pair{ROBOT_FRAME_EYELID_RIGHT, -1.0f}}) {
    xfile::Frame& f = AddFrame(eyes, name, Translate(side * ROBOT_EYELID_X, 0, 0));
    const Mat at = Translate(0, -kEyeDrop, ballZ);
    AddPart(f, Transform(EyeCap(kEyeRadius - kLidInset, kEyeReach, kEyeRings, kEyeAround), at), kPlain);
    AddPart(f, Transform(LashLine(kEyeRadius - kLidInset + 0.001f), at), kJoint);
  }

  // Radar dish on a short mast on top of the head, towards the back and off its spin axis
  // so the turn shows.
  xfile::Frame& radarPivot = AddFrame(head, ROBOT_FRAME_RADAR_PIVOT, Translate(0, kHeadTop, -0.2f));
  xfile::Frame& radar = AddFrame(radarPivot, ROBOT_FRAME_RADAR);
  AddPart(radar, Rod(0.045f, -0.01f, 0.022f, 16), kJoint);
  AddPart(radar, Rod(0.016f, 0.02f, 0.045f, 10), kJoint);
  const ProfilePoint dish[] = {{0, -0.013f}, {0.022f, -0.013f}, {0.075f, 0.013f}, {0.069f, 0.018f}, {0.0f, 0.0f}};
  AddPart(radar, Transform(Lathe(dish, 24), Mul(RotX(kPi / 3), Translate(0, 0.05f, 0.018f))), kTrim);
  AddPart(radar, Transform(Rod(0.005f, 0, 0.045f, 6), Mul(RotX(kPi / 3), Translate(0, 0.05f, 0.018f))), kJoint);
  AddPart(radar, Ball(0.012f, {0, 0.072f, 0.058f}), kTip);

  // Earring: a stud and a hoop hanging from the left ear, turning about the vertical.
  xfile::Frame& earPivot = AddFrame(head, ROBOT_FRAME_EAR_PIVOT, Translate(kHeadHalfWidth + 0.018f, 0.0f, -0.08f));
  xfile::Frame& earring = AddFrame(earPivot, ROBOT_FRAME_EARRING);
  AddPart(earring, Ball(0.018f), kTrim);
  AddPart(earring, Transform(Torus(0.026f, 0.006f, 20, 6), Mul(RotX(kPi / 2), Translate(0.0f, -0.045f, 0))), kTrim);
}

// One arm below its shoulder frame; side +1 for the left (+x), -1 for the right. Chunky
// rounded segments, as thick as the footprint beside the shoulder allows.
void BuildArm(xfile::Frame& body, const char* top, const char* elbow, const char* wrist, const char* pointer, float side) {
  xfile::Frame& shoulder =
      AddFrame(body, top, Translate(side * ROBOT_SHOULDER_X, ROBOT_SHOULDER_Y - ROBOT_WAIST_Y, ROBOT_SHOULDER_Z));
  AddPart(shoulder, Ball(0.08f), kAccent);
  AddPart(shoulder, Capsule(0.068f, -ROBOT_UPPER_ARM + 0.06f, -0.06f), kShell);

  xfile::Frame& el = AddFrame(shoulder, elbow, Translate(0, -ROBOT_UPPER_ARM, 0));
  AddPart(el, Ball(0.072f), kJoint);
  AddPart(el, Cone(0.078f, 0.075f, -ROBOT_FOREARM + 0.01f, -0.05f, 20), kAccent);
  AddPart(el, Ball(0.075f, {0, -0.05f, 0}), kAccent);
  AddPart(el, Transform(Torus(0.07f, 0.011f, 20, 6), Translate(0, -ROBOT_FOREARM + 0.03f, 0)), kShell);

  // Wrist: the hand rod runs up inside the forearm at rest; the mitten hangs below and, when
  // the wrist turns by π, tucks up inside the forearm while the rod slides out.
  xfile::Frame& wr = AddFrame(el, wrist, Translate(0, -ROBOT_FOREARM, 0));
  AddPart(wr, Rod(0.045f, 0.0f, ROBOT_HAND, 12), kJoint);
  AddPart(wr, Ball(0.05f), kJoint);
  AddPart(wr, Ellipsoid({0.075f, 0.09f, 0.05f}, 16, 10), kShell);
  AddPart(wr, Transform(Ellipsoid({0.07f, 0.08f, 0.045f}, 16, 10), Translate(0, -0.08f, 0)), kShell);
  AddPart(wr, Transform(Ellipsoid({0.025f, 0.05f, 0.025f}, 10, 6), Translate(-side * 0.05f, -0.06f, 0.03f)), kShell);

  // Pointer: folded back along the hand at rest, a stick with a red tip.
  xfile::Frame& pj = AddFrame(wr, pointer, Translate(0, ROBOT_HAND, 0));
  AddPart(pj, Ball(0.038f), kTrim);
  AddPart(pj, Rod(0.016f, -ROBOT_POINTER, 0.0f, 10), kJoint);
  AddPart(pj, Ball(0.026f, {0, -ROBOT_POINTER, 0}), kTip);
}

void BuildLeg(xfile::Frame& waist, const char* hip, const char* knee, const char* ankle, float side) {
  xfile::Frame& h = AddFrame(waist, hip, Translate(side * ROBOT_HIP_X, 0, 0));
  AddPart(h, Ball(0.11f), kJoint);
  AddPart(h, Capsule(0.1f, -(ROBOT_WAIST_Y - kKneeY) + 0.07f, -0.06f), kShell);

  xfile::Frame& k = AddFrame(h, knee, Translate(0, kKneeY - ROBOT_WAIST_Y, 0));
  AddPart(k, Ball(0.105f), kJoint);
  AddPart(k, Cone(0.125f, 0.105f, -(kKneeY - kAnkleY) + 0.06f, -0.07f, 20), kAccent);
  AddPart(k, Transform(Torus(0.125f, 0.016f, 20, 6), Translate(0, -(kKneeY - kAnkleY) + 0.08f, 0)), kShell);

  xfile::Frame& a = AddFrame(k, ankle, Translate(0, kAnkleY - kKneeY, 0));
  AddPart(a, Ball(0.07f), kJoint);
  const float sole = ROBOT_SOLE_Y - kAnkleY;
  AddPart(a, BeveledBox({-0.13f, sole, -0.15f}, {0.13f, -0.03f, 0.28f}, 0.06f), kFoot);
  AddPart(a, BeveledBox({-0.12f, -0.07f, -0.12f}, {0.12f, -0.01f, 0.2f}, 0.03f), kShell);
}

}  // namespace

xfile::Scene BuildRobot() {
  xfile::Scene scene;
  xfile::Frame& root = AddFrame(scene, FRAME_SCENE_ROOT);
  xfile::Frame& body = AddFrame(root, ROBOT_FRAME_BODY, Translate(0, ROBOT_WAIST_Y, 0));
  // Pelvis, carried by the body frame with the legs.
  AddPart(body, BeveledBox({-0.27f, -0.12f, -0.17f}, {0.27f, 0.1f, 0.19f}, 0.05f), kJoint);

  xfile::Frame& upper = AddFrame(body, ROBOT_FRAME_UPPER_BODY);
  AddPart(upper, Rod(0.18f, 0.05f, 0.16f, 24), kJoint);
  AddPart(upper, BeveledBox({-kTorsoHalfWidth, 0.12f, -0.22f}, {kTorsoHalfWidth, kTorsoTop, kTorsoFront}, 0.12f), kShell);
  AddPart(upper, BeveledBox({-kTorsoHalfWidth - 0.005f, 0.18f, -0.2f}, {kTorsoHalfWidth + 0.005f, 0.29f, kTorsoFront + 0.005f}, 0.04f), kAccent);
  AddPart(upper, Box({-0.16f, kTorsoTop - 0.02f, -0.14f}, {0.16f, kTorsoTop + 0.02f, 0.13f}), kJoint);
  // The neck: a post from the shoulders up into the head, with a gold collar.
  AddPart(upper, Rod(0.075f, kTorsoTop, kNeckY - ROBOT_WAIST_Y - 0.1f), kJoint);
  AddPart(upper, Transform(Torus(0.075f, 0.02f, 20, 6), Translate(0, kTorsoTop + 0.05f, 0)), kTrim);
  // The chest disc spins in a fixed gold ring.
  const V3 discAt{0, 2.2f - ROBOT_WAIST_Y, kTorsoFront};
  AddPart(upper, Transform(Torus(0.135f, 0.02f, 28, 8), Mul(RotX(kPi / 2), Translate(discAt))), kTrim);
  xfile::Frame& discPivot = AddFrame(upper, ROBOT_FRAME_DISC_PIVOT, Translate(discAt));
  xfile::Frame& disc = AddFrame(discPivot, ROBOT_FRAME_DISC);
  AddPart(disc, RodZ(0.12f, -0.01f, 0.02f, {}, 28), kAccent);
  for (int i = 0; i < 3; ++i)  // three spokes, so the turn shows
    AddPart(disc, Transform(Box({-0.016f, 0.0f, 0.0f}, {0.016f, 0.105f, 0.03f}), RotZ(2 * kPi * i / 3)), kTrim);
  AddPart(disc, RodZ(0.03f, 0, 0.04f, {}, 16), kTip);
  // Belly panel with a row of buttons.
  AddPart(upper, BeveledBox({-0.15f, 0.36f, kTorsoFront - 0.02f}, {0.15f, 0.62f, kTorsoFront + 0.012f}, 0.02f), kAccent);
  const xfile::Material buttons[] = {kIris, kEyeWhite, kTrim};
  for (int i = 0; i < 3; ++i)
    AddPart(upper, RodZ(0.028f, 0, 0.028f, {-0.08f + 0.08f * i, 0.53f, kTorsoFront}, 16), buttons[i]);
  for (int i = 0; i < 4; ++i)
    AddPart(upper, Box({-0.11f, 0.39f + 0.022f * i, kTorsoFront}, {0.11f, 0.4f + 0.022f * i, kTorsoFront + 0.02f}), kShell);

  xfile::Frame& neck = AddFrame(upper, ROBOT_FRAME_NECK, Translate(0, kNeckY - ROBOT_WAIST_Y, 0));
  BuildHead(neck);
  BuildArm(upper, ROBOT_FRAME_SHOULDER_RIGHT, ROBOT_FRAME_ELBOW_RIGHT, ROBOT_FRAME_WRIST_RIGHT, ROBOT_FRAME_POINTER_RIGHT, -1);
  BuildArm(upper, ROBOT_FRAME_SHOULDER_LEFT, ROBOT_FRAME_ELBOW_LEFT, ROBOT_FRAME_WRIST_LEFT, ROBOT_FRAME_POINTER_LEFT, 1);
  BuildLeg(body, ROBOT_FRAME_HIP_RIGHT, ROBOT_FRAME_KNEE_RIGHT, ROBOT_FRAME_ANKLE_RIGHT, -1);
  BuildLeg(body, ROBOT_FRAME_HIP_LEFT, ROBOT_FRAME_KNEE_LEFT, ROBOT_FRAME_ANKLE_LEFT, 1);
  return scene;
}

}  // namespace assetgen::room
