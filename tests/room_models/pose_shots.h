// The pose shots of the room's models, shared by the software and the gl renders: which
// models, posed how (through a Poser, as the tutor's frame updates do it), seen from where,
// and what the picture must show. Both renders write their pictures into the build tree
// (room_poses/, or ROOM_POSE_DIR).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/room_models/soft_render.h"

namespace roomtest {

constexpr int SHOT_W = 640, SHOT_H = 480;

// Turns the frames of one loaded model, the way the robot, clock and scales code does.
class Poser {
 public:
  virtual ~Poser() = default;
  // M := P(x, y, z)·M with P = RZ(z)·RX(x)·RY(y): a joint's pose put on at rest.
  virtual void PutPose(const char* frame, float x, float y, float z) = 0;
  // M := M·R(axis, a) (the clock's hands, the beam) or M := R(axis, a)·M (the pans).
  virtual void TurnAfter(const char* frame, char axis, float a) = 0;
  virtual void TurnBefore(const char* frame, char axis, float a) = 0;
  // "Cinema4D_Scene" := S(k), as the scene does every frame for the posed models.
  virtual void SetRootScale(float k) = 0;
};

struct ShotItem {
  int id = 0;
  float loadScale = 0;  // CModelFile::Scale factor; 0 for the posed models
  std::function<void(Poser&)> pose;
  Mat world = xfile::kIdentity;
};

struct Shot {
  std::string name;
  std::vector<ShotItem> items;
  V3 eye, at;
  float fov = 0.8f;
  std::array<uint8_t, 3> clear{70, 80, 100};
  // Checks on the finished picture; `first` holds the picture of the shot named in
  // `compareWith` (empty: none).
  std::string compareWith;
  std::function<void(const Picture& p, const Picture* other)> check;
};

std::vector<Shot> PoseShots();

// Share of pixels in a rectangle (fractions of the picture) that differ from colour c.
float Coverage(const Picture& p, float x0, float y0, float x1, float y1, std::array<uint8_t, 3> c);
// The share of a rectangle's pixels for which `is` holds (a colour family, not one colour).
float Share(const Picture& p, float x0, float y0, float x1, float y1, const std::function<bool(const uint8_t*)>& is);
// The folder the PNGs go to (ROOM_POSE_DIR, or build/room_poses), created.
std::filesystem::path PoseDir();
// The generated bitmaps (ROOM_TEXTURE_DIR, or build/resources/bitmap).
std::filesystem::path TextureDir();

}  // namespace roomtest
