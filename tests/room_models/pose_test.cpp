// Pose renders of the room's models: the robot driven through its joint frames as the
// robot's update does it (M := P(pose)·U(applied)·M), the clock at 3:00 and 10:10, the
// scales level and tilted, the station from the intro camera's end point. Each render is
// written as a PNG (build/room_poses/, or ROOM_POSE_DIR) and checked where a pixel test
// can tell: the raised arm on the robot's left, the heavier pan lower, the bay open.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "tests/room_models/soft_render.h"
#include "tools/assetgen/room/room_models.h"

using namespace assetgen::geom;
using namespace roomtest;
namespace room = assetgen::room;

namespace {

std::filesystem::path OutDir() {
  const char* env = std::getenv("ROOM_POSE_DIR");
  std::filesystem::path d = env && *env ? env : std::filesystem::path(SUMROOM_BINARY_DIR) / "room_poses";
  std::filesystem::create_directories(d);
  return d;
}

std::filesystem::path TextureDir() {
  const char* env = std::getenv("ROOM_TEXTURE_DIR");
  return env && *env ? env : std::filesystem::path(SUMROOM_BINARY_DIR) / "resources" / "bitmap";
}

xfile::Frame* Find(xfile::Frame& f, const std::string& name) {
  auto lower = [](std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  if (lower(f.name) == lower(name)) return &f;
  for (auto& c : f.children)
    if (auto* r = Find(*c, name)) return r;
  return nullptr;
}
xfile::Frame& Need(xfile::Scene& s, const std::string& name) {
  xfile::Frame* f = Find(*s.frames.at(0), name);
  if (!f) throw std::runtime_error("no frame " + name);
  return *f;
}

// P(x, y, z) = RZ(z)·RX(x)·RY(y), put on a joint at rest: M := P·M.
void Pose(xfile::Scene& s, const std::string& frame, float x, float y, float z) {
  auto& m = Need(s, frame).transform;
  m = Mul(Mul(Mul(RotZ(z), RotX(x)), RotY(y)), m);
}

// A model drawn at k² times its size: the root frame S(k) and the world S(k)·T(at).
Mat PosedWorld(xfile::Scene& s, float k, const Mat& turn, V3 at) {
  s.frames.at(0)->transform = Scale(k);
  return Mul(Mul(turn, Scale(k)), Translate(at));
}

// A model loaded with a scale multiplies its vertex positions once.
void LoadScale(xfile::Frame& f, float k) {
  for (auto& m : f.meshes)
    for (auto& p : m.positions) p = {p.x * k, p.y * k, p.z * k};
  for (auto& c : f.children) LoadScale(*c, k);
}

struct Shot {
  V3 eye, at;
  float fov = 0.8f;
};

Picture Render(std::initializer_list<std::pair<const xfile::Scene*, Mat>> items, const Shot& shot, const char* name,
               int w = 480, int h = 480, std::array<uint8_t, 3> sky = {70, 80, 100}) {
  SoftRenderer r(w, h, TextureDir());
  r.Clear(sky[0], sky[1], sky[2]);
  r.LookAt(shot.eye, shot.at);
  r.Perspective(shot.fov, 10, 20000);
  for (auto& [scene, world] : items) r.Draw(*scene, world);
  EXPECT_TRUE(WritePng(OutDir() / name, r.Image())) << name;
  EXPECT_GT(r.DrawnTriangles(), 0) << name;
  return r.Image();
}

// Share of pixels in a rectangle (fractions of the picture) that differ from the sky.
float Coverage(const Picture& p, float x0, float y0, float x1, float y1, std::array<uint8_t, 3> sky = {70, 80, 100}) {
  int n = 0, hit = 0;
  for (int y = int(y0 * p.h); y < int(y1 * p.h); ++y)
    for (int x = int(x0 * p.w); x < int(x1 * p.w); ++x) {
      const uint8_t* c = &p.rgb[(size_t(y) * p.w + x) * 3];
      ++n;
      hit += c[0] != sky[0] || c[1] != sky[1] || c[2] != sky[2];
    }
  return n ? float(hit) / n : 0;
}

constexpr float kRobotScale = 14;

}  // namespace

TEST(RoomPoses, RobotAtRestAndPosed) {
  // The robot at the origin facing +z (heading 0); the camera in front, so the robot's
  // left (+x) is on the picture's left.
  xfile::Scene rest = room::BuildRobot();
  Mat world = PosedWorld(rest, kRobotScale, xfile::kIdentity, {0, 5, 0});
  const Shot front{{0, 380, 1500}, {0, 350, 0}};
  Picture restFront = Render({{&rest, world}}, front, "robot_rest_front.png");
  Render({{&rest, world}}, {{900, 450, 1200}, {0, 350, 0}}, "robot_rest_three_quarter.png");

  // Turn the neck, raise the left arm to point forward (shoulder x = -elevation, the hand
  // and the pointer unfolded by π as in the farthest band), bend the right knee.
  xfile::Scene posed = room::BuildRobot();
  world = PosedWorld(posed, kRobotScale, xfile::kIdentity, {0, 5, 0});
  Pose(posed, "Neck", 0.2f, 0.5f, 0);
  Pose(posed, "JointTopleft", -1.57f, 0.1f, 0);
  Pose(posed, "JointWristleft", 0, 0, kPi);
  Pose(posed, "pointerjointL", 0, 0, kPi);
  Pose(posed, "Jointright", -0.5f, 0, 0);
  Pose(posed, "KneeJointright", 1.0f, 0, 0);
  Render({{&posed, world}}, front, "robot_posed_front.png");
  Picture side = Render({{&posed, world}}, {{1600, 400, 300}, {0, 350, 300}}, "robot_posed_side.png");
  Render({{&posed, world}}, {{900, 500, 1300}, {0, 350, 200}}, "robot_posed_three_quarter.png");

  // Seen from +x, the robot's front (+z) is on the picture's right: the arm pointing
  // forward reaches far to the right at shoulder height (world y 513).
  EXPECT_GT(Coverage(side, 0.45f, 0.35f, 0.60f, 0.40f), 0.1f);
  EXPECT_LT(Coverage(side, 0.45f, 0.05f, 0.60f, 0.25f), 0.01f);

  // Side raise of the left arm (z +1.507) lifts it out to +x: the picture's left.
  xfile::Scene raised = room::BuildRobot();
  world = PosedWorld(raised, kRobotScale, xfile::kIdentity, {0, 5, 0});
  Pose(raised, "JointTopleft", 0, 0, 1.507f);
  Pose(raised, "JointTopright", 0, 0, -0.4f);
  Picture raisedFront = Render({{&raised, world}}, front, "robot_left_arm_raised.png");
  // Beside the shoulder, on the left of the picture, the raised arm shows; not at rest.
  EXPECT_GT(Coverage(raisedFront, 0.22f, 0.35f, 0.40f, 0.40f), Coverage(restFront, 0.22f, 0.35f, 0.40f, 0.40f) + 0.2f);
  EXPECT_LT(Coverage(raisedFront, 0.62f, 0.35f, 0.80f, 0.40f), 0.05f);

  // Lesson 3's small robot (scale 6) is 36 times its size.
  xfile::Scene small = room::BuildRobot();
  world = PosedWorld(small, 6, xfile::kIdentity, {0, 5, 0});
  Render({{&small, world}}, {{0, 100, 500}, {0, 60, 0}}, "robot_scale6.png");
}

TEST(RoomPoses, ClockReadsThreeAndTenPastTen) {
  struct Time { const char* file; int h, m, s; };
  for (Time t : {Time{"clock_0300.png", 3, 0, 40}, Time{"clock_1010.png", 10, 10, 30}}) {
    xfile::Scene clock = room::BuildClock();
    // The hands turned from twelve as the wall clock's update does: M := M·RX(angle).
    float hour = t.h * (2 * kPi / 12) + t.m * 0.008726646f, minute = t.m * (2 * kPi / 60), second = t.s * (2 * kPi / 60);
    for (auto [name, a] : {std::pair{"hourhand", hour}, std::pair{"minhand", minute}, std::pair{"sechand", second}}) {
      auto& m = Need(clock, name).transform;
      m = Mul(m, RotX(a));
    }
    Mat world = PosedWorld(clock, 14, RotY(kPi), {2384, 520, 340});
    // A viewer in the room facing the right wall (looking along +x).
    Picture p = Render({{&clock, world}}, {{1500, 520, 340}, {2384, 520, 340}, 0.3f}, t.file, 400, 400, {200, 190, 170});
    if (t.h == 3) {
      // The hour hand lies along the picture's right-hand half at mid height.
      auto dark = [&](int x, int y) {
        const uint8_t* c = &p.rgb[(size_t(y) * p.w + x) * 3];
        return c[0] + c[1] + c[2] < 300;
      };
      int right = 0, left = 0;
      for (int x = 0; x < p.w / 2 - 30; ++x) left += dark(x, p.h / 2);
      for (int x = p.w / 2 + 30; x < p.w; ++x) right += dark(x, p.h / 2);
      EXPECT_GT(right, left + 20);
    }
  }
}

TEST(RoomPoses, ScalesLevelAndTilted) {
  const std::array<uint8_t, 3> sky{70, 80, 100};
  Picture level, tilted;
  for (float tilt : {0.0f, -6 * kPi / 180}) {
    xfile::Scene scales = room::BuildScales();
    // The beam about its pivot, the pans about their own vertical axis (which must not show).
    auto& beam = Need(scales, "balance").transform;
    beam = Mul(beam, RotX(tilt));
    for (const char* pan : {"ScaleL", "scaleR"}) {
      auto& m = Need(scales, pan).transform;
      m = Mul(RotZ(-2 * tilt), m);
    }
    Mat world = PosedWorld(scales, 8, RotY(kPi / 2), {360, 276, 2150});
    // From the lesson's camera.
    Picture p = Render({{&scales, world}}, {{350, 440, 1590}, {360, 330, 2150}, 0.45f}, tilt == 0 ? "scales_level.png" : "scales_tilted_left.png");
    (tilt == 0 ? level : tilted) = p;
  }
  // The left pan (the viewer's left) sinks: its rim shows lower in the picture.
  auto lowestRow = [&](const Picture& p, float x0, float x1) {
    int low = -1;
    for (int y = 0; y < p.h * 0.6; ++y)
      if (Coverage(p, x0, float(y) / p.h, x1, float(y + 1) / p.h, sky) > 0.3f) low = y;
    return low;
  };
  int leftLevel = lowestRow(level, 0.1f, 0.3f), leftTilted = lowestRow(tilted, 0.1f, 0.3f);
  int rightLevel = lowestRow(level, 0.7f, 0.9f), rightTilted = lowestRow(tilted, 0.7f, 0.9f);
  EXPECT_GT(leftTilted, leftLevel);
  EXPECT_LT(rightTilted, rightLevel);
}

TEST(RoomPoses, StationFromTheIntroCamera) {
  const std::array<uint8_t, 3> space{0, 0, 0};
  for (auto [file, spin, tilt, camX] : {std::tuple{"station_loading.png", 0.0f, -1.2215f, -4200.0f},
                                        std::tuple{"station_approach.png", 2.0f, 0.9f, -2400.0f},
                                        std::tuple{"station_arrival.png", kPi / 2, kPi / 2, -581.0f}}) {
    xfile::Scene station = room::BuildStation();
    LoadScale(*station.frames[0], 400);
    Mat world = Mul(Mul(RotY(spin), RotZ(tilt)), Translate(-266, 500, 212));
    Picture p = Render({{&station, world}}, {{camX, 500, 212}, {camX + 1000, 500, 212}, 0.9f}, file, 480, 360, space);
    if (camX == -581.0f) {
      // Inside the bay: the end wall with the door fills the middle of the view.
      EXPECT_GT(Coverage(p, 0.4f, 0.4f, 0.6f, 0.6f, space), 0.99f);
    }
  }
}

TEST(RoomPoses, FurnitureInTheRoom) {
  // Table 1 with the computer, table 2 with the scales and weights, at their room places.
  xfile::Scene table1 = room::BuildTable(), table2 = room::BuildTable(), computer = room::BuildComputer();
  LoadScale(*table1.frames[0], 500);
  LoadScale(*table2.frames[0], 500);
  LoadScale(*computer.frames[0], 140);
  xfile::Scene scales = room::BuildScales();
  Mat scalesWorld = PosedWorld(scales, 8, RotY(kPi / 2), {360, 276, 2150});
  std::vector<xfile::Scene> pennies;
  for (int i = 0; i < 5; ++i) {
    pennies.push_back(room::BuildPenny());
    LoadScale(*pennies.back().frames[0], 100);
  }
  const float tx = 450, tz = 1930;
  Mat pw[5] = {Translate(tx - 240, 276, tz + 140), Translate(tx - 286, 276, tz + 140), Translate(tx - 332, 276, tz + 140),
               Mul(RotY(0.5f), Translate(tx + 100, 276, tz + 120)), Translate(tx + 100, 281, tz + 120)};
  Render({{&table2, Translate(450, 0, 1930)}, {&scales, scalesWorld}, {&pennies[0], pw[0]}, {&pennies[1], pw[1]},
          {&pennies[2], pw[2]}, {&pennies[3], pw[3]}, {&pennies[4], pw[4]}},
         {{350, 440, 1590}, {330, 300, 2100}, 0.7f}, "table2_scales_pennies.png", 560, 420, {200, 190, 170});
  Render({{&table1, Mul(RotY(kPi / 2), Translate(1930, 0, 1940))}, {&computer, Mul(RotY(0.87266f), Translate(2150, 276, 2070))}},
         {{1500, 550, 1400}, {2050, 330, 1950}, 0.8f}, "table1_computer.png", 560, 420, {200, 190, 170});
  xfile::Scene penny = room::BuildPenny();
  LoadScale(*penny.frames[0], 100);
  Render({{&penny, Mul(RotY(0.4f), Translate(0, 0, 0))}}, {{0, 45, -40}, {0, 3, 0}, 0.8f}, "penny.png", 320, 240, {200, 190, 170});
}
