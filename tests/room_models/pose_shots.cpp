#include "tests/room_models/pose_shots.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/res/content_ids.h"
#include "tools/assetgen/room/room_models.h"

namespace roomtest {

using namespace assetgen::geom;
namespace room = assetgen::room;

std::filesystem::path PoseDir() {
  const char* env = std::getenv("ROOM_POSE_DIR");
  std::filesystem::path d = env && *env ? env : std::filesystem::path(SUMROOM_BINARY_DIR) / "room_poses";
  std::filesystem::create_directories(d);
  return d;
}

std::filesystem::path TextureDir() {
  const char* env = std::getenv("ROOM_TEXTURE_DIR");
  return env && *env ? env : std::filesystem::path(SUMROOM_BINARY_DIR) / "resources" / "bitmap";
}

float Coverage(const Picture& p, float x0, float y0, float x1, float y1, std::array<uint8_t, 3> c) {
  int n = 0, hit = 0;
  for (int y = int(y0 * p.h); y < int(y1 * p.h); ++y)
    for (int x = int(x0 * p.w); x < int(x1 * p.w); ++x) {
      const uint8_t* q = &p.rgb[(size_t(y) * p.w + x) * 3];
      ++n;
      hit += std::abs(q[0] - c[0]) > 2 || std::abs(q[1] - c[1]) > 2 || std::abs(q[2] - c[2]) > 2;
    }
  return n ? float(hit) / n : 0;
}

float Share(const Picture& p, float x0, float y0, float x1, float y1, const std::function<bool(const uint8_t*)>& is) {
  int n = 0, hit = 0;
  for (int y = int(y0 * p.h); y < int(y1 * p.h); ++y)
    for (int x = int(x0 * p.w); x < int(x1 * p.w); ++x, ++n) hit += is(&p.rgb[(size_t(y) * p.w + x) * 3]);
  return n ? float(hit) / n : 0;
}

namespace {

// The robot's glowing yellow iris.
bool IsIris(const uint8_t* q) { return q[0] > 178 && q[1] > 160 && q[2] < 90; }

constexpr float kRobotScale = 14;
constexpr std::array<uint8_t, 3> kSky{70, 80, 100}, kWall{200, 190, 170}, kSpace{0, 0, 0};

// The robot at the origin facing +z (heading 0), drawn as the scene draws it.
ShotItem Robot(std::function<void(Poser&)> pose, float k = kRobotScale) {
  return {IDX_ROBOT, 0,
          [pose, k](Poser& p) {
            p.SetRootScale(k);
            if (pose) pose(p);
          },
          Mul(Scale(k), Translate(0, 5, 0))};
}

// Neck turned, left arm raised to point forward with the hand and pointer unfolded (the
// farthest band), right knee bent.
void PointForward(Poser& p) {
  p.PutPose(ROBOT_FRAME_NECK, 0.2f, 0.5f, 0);
  p.PutPose(ROBOT_FRAME_SHOULDER_LEFT, -1.57f, 0.1f, 0);
  p.PutPose(ROBOT_FRAME_WRIST_LEFT, 0, 0, kPi);
  p.PutPose(ROBOT_FRAME_POINTER_LEFT, 0, 0, kPi);
  p.PutPose(ROBOT_FRAME_HIP_RIGHT, -0.5f, 0, 0);
  p.PutPose(ROBOT_FRAME_KNEE_RIGHT, 1.0f, 0, 0);
}

ShotItem Clock(int h, int m, int s) {
  float hour = h * (2 * kPi / 12) + m * 0.008726646f, minute = m * (2 * kPi / 60), second = s * (2 * kPi / 60);
  return {IDX_CLOCK, 0,
          [=](Poser& p) {
            p.SetRootScale(14);
            // From twelve by the change of angle, about x: M := M·RX(new)·RX(-0).
            p.TurnAfter(CLOCK_FRAME_HOUR, 'x', hour);
            p.TurnAfter(CLOCK_FRAME_MINUTE, 'x', minute);
            p.TurnAfter(CLOCK_FRAME_SECOND, 'x', second);
          },
          Mul(Mul(RotY(kPi), Scale(14)), Translate(2384, 520, 340))};
}

ShotItem Scales(float tilt) {
  return {IDX_SCALES, 0,
          [=](Poser& p) {
            p.SetRootScale(8);
            p.TurnAfter(SCALES_FRAME_BEAM, 'x', tilt);
            p.TurnBefore(SCALES_FRAME_PAN_LEFT, 'z', -2 * tilt);
            p.TurnBefore(SCALES_FRAME_PAN_RIGHT, 'z', -2 * tilt);
          },
          Mul(Mul(RotY(kPi / 2), Scale(8)), Translate(360, 276, 2150))};
}

ShotItem Station(float spin, float tilt) {
  return {IDX_STATION, 400, nullptr, Mul(Mul(RotY(spin), RotZ(tilt)), Translate(-266, 500, 212))};
}

// The lowest picture row in the upper part where a band of columns is mostly not sky.
int LowestRow(const Picture& p, float x0, float x1) {
  int low = -1;
  for (int y = 0; y < p.h * 0.6; ++y)
    if (Coverage(p, x0, float(y) / p.h, x1, float(y + 1) / p.h, kSky) > 0.3f) low = y;
  return low;
}

void Add(std::vector<Shot>& shots, std::string name, std::vector<ShotItem> items, V3 eye, V3 at, float fov = 0.8f,
         std::array<uint8_t, 3> clear = kSky, std::string compareWith = {},
         std::function<void(const Picture&, const Picture*)> check = {}) {
  shots.push_back({std::move(name), std::move(items), eye, at, fov, clear, std::move(compareWith), std::move(check)});
}

}  // namespace

std::vector<Shot> PoseShots() {
  std::vector<Shot> shots;
  const V3 front{0, 380, 1500}, chest{0, 350, 0};
  Add(shots, "robot_rest_front", {Robot(nullptr)}, front, chest);
  Add(shots, "robot_rest_three_quarter", {Robot(nullptr)}, {900, 450, 1200}, chest);
  Add(shots, "robot_posed_front", {Robot(PointForward)}, front, chest);
  Add(shots, "robot_posed_side", {Robot(PointForward)}, {1600, 400, 300}, {0, 350, 300}, 0.8f, kSky, "",
                   [](const Picture& p, const Picture*) {
                     // Seen from +x the front (+z) is on the right: the arm reaches out there
                     // at shoulder height (world y 513), and nothing is above it.
                     EXPECT_GT(Coverage(p, 0.47f, 0.35f, 0.57f, 0.40f, kSky), 0.1f);
                     EXPECT_LT(Coverage(p, 0.47f, 0.05f, 0.57f, 0.25f, kSky), 0.01f);
                   });
  Add(shots, "robot_posed_three_quarter", {Robot(PointForward)}, {900, 500, 1300}, {0, 350, 200});
  Add(shots, "robot_left_arm_raised",
                   {Robot([](Poser& p) {
                     p.PutPose(ROBOT_FRAME_SHOULDER_LEFT, 0, 0, 1.507f);
                     p.PutPose(ROBOT_FRAME_SHOULDER_RIGHT, 0, 0, -0.4f);
                   })},
                   front, chest, 0.8f, kSky, "robot_rest_front",
                   [](const Picture& p, const Picture* rest) {
                     // Facing the robot, its left (+x) is on the picture's left: the arm
                     // raised sideways shows there beside the shoulder, and not on the right.
                     ASSERT_NE(rest, nullptr);
                     EXPECT_GT(Coverage(p, 0.29f, 0.35f, 0.42f, 0.40f, kSky), Coverage(*rest, 0.29f, 0.35f, 0.42f, 0.40f, kSky) + 0.2f);
                     EXPECT_LT(Coverage(p, 0.59f, 0.35f, 0.72f, 0.40f, kSky), 0.05f);
                   });
  Add(shots, "robot_scale6", {Robot(nullptr, 6)}, {0, 100, 500}, {0, 60, 0});
  // The bow: the body tipped forward about the waist while the hips turn back, so the
  // legs stay upright under it.
  Add(shots, "robot_bow_side",
      {Robot([](Poser& p) {
        p.PutPose(ROBOT_FRAME_BODY, 0.698f, 0, 0);
        p.PutPose(ROBOT_FRAME_HIP_LEFT, -0.698f, 0, 0);
        p.PutPose(ROBOT_FRAME_HIP_RIGHT, -0.698f, 0, 0);
      })},
      {1600, 400, 0}, {0, 350, 0});
  // Pointing at a near cell: shoulder raised less than level, elbow bent forward.
  Add(shots, "robot_point_bent_side",
      {Robot([](Poser& p) {
        p.PutPose(ROBOT_FRAME_SHOULDER_LEFT, -1.37f, 0.17f, 0);
        p.PutPose(ROBOT_FRAME_ELBOW_LEFT, -1.54f, 0, 0);
      })},
      {1600, 450, 300}, {0, 400, 300});
  // Close up of the head, eyes open, then with the eyelids shut and the spinning parts
  // turned a little.
  const V3 faceEye{250, 650, 450}, faceAt{0, 560, 0};
  Add(shots, "robot_face_open", {Robot(nullptr)}, faceEye, faceAt, 0.5f, kSky, "", [](const Picture& p, const Picture*) {
    // Two big yellow irises look out; the resting lids are out of sight.
    EXPECT_GT(Share(p, 0.42f, 0.2f, 0.73f, 0.4f, IsIris), 0.05f);
  });
  Add(shots, "robot_face_blink",
      {Robot([](Poser& p) {
        p.TurnAfter(ROBOT_FRAME_EYELID_LEFT, 'x', -0.174f);
        p.TurnAfter(ROBOT_FRAME_EYELID_RIGHT, 'x', -0.174f);
        p.TurnAfter(ROBOT_FRAME_RADAR, 'y', -1.0f);
        p.TurnAfter(ROBOT_FRAME_EARRING, 'y', 1.0f);
        p.TurnAfter(ROBOT_FRAME_DISC, 'z', 1.0f);
      })},
      faceEye, faceAt, 0.5f, kSky, "robot_face_open", [](const Picture& p, const Picture* open) {
        ASSERT_NE(open, nullptr);
        // Shut, the lids cover the eyes: no iris shows, and where the irises were the lids'
        // plain grey is seen, crossed by their dark lash lines: grey, not yellow.
        EXPECT_LT(Share(p, 0.42f, 0.2f, 0.73f, 0.4f, IsIris), 0.002f);
        int wasIris = 0, lid = 0;
        for (int y = int(0.2f * p.h); y < int(0.4f * p.h); ++y)
          for (int x = int(0.42f * p.w); x < int(0.73f * p.w); ++x) {
            const size_t i = (size_t(y) * p.w + x) * 3;
            if (!IsIris(&open->rgb[i])) continue;
            ++wasIris;
            const uint8_t* q = &p.rgb[i];
            lid += std::abs(q[0] - q[2]) < 24 && std::abs(q[1] - q[2]) < 24;
          }
        ASSERT_GT(wasIris, 0);
        EXPECT_GT(float(lid) / wasIris, 0.95f);
      });

  // A viewer in the room facing the right wall, looking along +x.
  const V3 clockEye{1500, 520, 340}, clockAt{2384, 520, 340};
  Add(shots, "clock_0300", {Clock(3, 0, 40)}, clockEye, clockAt, 0.3f, kWall, "", [](const Picture& p, const Picture*) {
                     auto dark = [](const uint8_t* q) { return q[0] < 110 && q[1] < 110 && q[2] < 110; };
                     auto blue = [](const uint8_t* q) { return q[2] > q[0] + 60 && q[2] > q[1] + 40; };
                     auto light = [](const uint8_t* q) { return q[0] > 175 && q[1] > 175 && q[2] > 175; };
                     // At three the dark hour hand lies across the right half at mid height,
                     EXPECT_GT(Share(p, 0.52f, 0.497f, 0.57f, 0.503f, dark), 0.9f);
                     // the blue minute hand stands straight up from the centre, blue even
                     // where it crosses the 12,
                     EXPECT_GT(Share(p, 0.499f, 0.25f, 0.501f, 0.45f, blue), 0.9f);
                     // and the dial between the hands and the numerals is light.
                     EXPECT_GT(Share(p, 0.53f, 0.58f, 0.58f, 0.64f, light), 0.9f);
                   });
  Add(shots, "clock_1010", {Clock(10, 10, 30)}, clockEye, clockAt, 0.3f, kWall);

  // From the lesson's camera.
  const V3 lessonEye{350, 440, 1590}, scalesAt{360, 330, 2150};
  Add(shots, "scales_level", {Scales(0)}, lessonEye, scalesAt, 0.45f);
  Add(shots, "scales_tilted_left", {Scales(-6 * kPi / 180)}, lessonEye, scalesAt, 0.45f, kSky, "scales_level",
                   [](const Picture& p, const Picture* level) {
                     // Left heavier (negative tilt): the viewer's left pan sinks, the right rises.
                     ASSERT_NE(level, nullptr);
                     EXPECT_GT(LowestRow(p, 0.2f, 0.33f), LowestRow(*level, 0.2f, 0.33f));
                     EXPECT_LT(LowestRow(p, 0.67f, 0.8f), LowestRow(*level, 0.67f, 0.8f));
                   });

  Add(shots, "scales_tilted_close", {Scales(-6 * kPi / 180)}, {360, 380, 1900}, {360, 375, 2150}, 0.5f);

  // The intro: waiting while loading, on the approach, and from the camera's end point.
  Add(shots, "station_loading", {Station(0, -1.2215f)}, {-4200, 500, 212}, {-3200, 500, 212}, 0.9f, kSpace);
  Add(shots, "station_approach", {Station(2.0f, 0.9f)}, {-2400, 500, 212}, {-1400, 500, 212}, 0.9f, kSpace);
  Add(shots, "station_arrival", {Station(kPi / 2, kPi / 2)}, {-581, 500, 212}, {419, 500, 212}, 0.9f, kSpace, "",
                   [](const Picture& p, const Picture*) {
                     // Inside the open bay: its end wall and door fill the middle of the view.
                     EXPECT_GT(Coverage(p, 0.4f, 0.4f, 0.6f, 0.6f, kSpace), 0.99f);
                   });

  // Table 2 with the scales and weights, table 1 with the computer, a penny close up.
  const float tx = 450, tz = 1930;
  std::vector<ShotItem> lesson = {{IDX_TABLE, 500, nullptr, Translate(tx, 0, tz)}, Scales(0)};
  const Mat weights[] = {Translate(tx - 240, 276, tz + 140), Translate(tx - 286, 276, tz + 140), Translate(tx - 332, 276, tz + 140),
                         Mul(RotY(0.5f), Translate(tx + 100, 276, tz + 120)), Translate(tx + 100, 281, tz + 120)};
  for (const Mat& w : weights) lesson.push_back({IDX_PENNY, 100, nullptr, w});
  Add(shots, "table2_scales_pennies", lesson, lessonEye, {330, 300, 2100}, 0.7f, kWall);
  Add(shots, "table1_computer",
                   {{IDX_TABLE, 500, nullptr, Mul(RotY(kPi / 2), Translate(1930, 0, 1940))},
                    {IDX_COMPUTER, 140, nullptr, Mul(RotY(0.87266f), Translate(2150, 276, 2070))}},
                   {1500, 550, 1400}, {2050, 330, 1950}, 0.8f, kWall);
  // The robot at home after its start-up half turn, beside table 1, from the room's first view.
  Add(shots, "room_robot_home_table1",
      {{IDX_ROBOT, 0,
        [](Poser& p) {
          p.SetRootScale(kRobotScale);
          p.PutPose(ROBOT_FRAME_BODY, 0, kPi, 0);
        },
        Mul(Scale(kRobotScale), Translate(1770, 5, 2224))},
       {IDX_TABLE, 500, nullptr, Mul(RotY(kPi / 2), Translate(1930, 0, 1940))},
       {IDX_COMPUTER, 140, nullptr, Mul(RotY(0.87266f), Translate(2150, 276, 2070))}},
      {1200, 500, 1584}, {1800, 330, 2150}, 0.9f, kWall);
  Add(shots, "penny", {{IDX_PENNY, 100, nullptr, RotY(0.4f)}}, {0, 45, -40}, {0, 3, 0}, 0.8f, kWall);
  return shots;
}

}  // namespace roomtest
