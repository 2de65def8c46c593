// The pose shots drawn by the software rasteriser: the frame matrices are those of the
// in-memory models, posed with the generator's own matrix helpers.
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "platform/res/content_ids.h"
#include "tests/room_models/pose_shots.h"
#include "tools/assetgen/room/room_models.h"

using namespace assetgen::geom;
using namespace roomtest;
namespace room = assetgen::room;

namespace {

// A new scene comes back from each call, so posing or scaling one item cannot leak into the next.
// An id without a case of its own, IDX_PENNY among them, gives the penny.
xfile::Scene Build(int id) {
  switch (id) {
    case IDX_ROBOT: return room::BuildRobot();
    case IDX_CLOCK: return room::BuildClock();
    case IDX_SCALES: return room::BuildScales();
    case IDX_STATION: return room::BuildStation();
    case IDX_TABLE: return room::BuildTable();
    case IDX_COMPUTER: return room::BuildComputer();
    default: return room::BuildPenny();
  }
}

// Only vertex positions grow, through the whole tree below f. Frame transforms stay as they are,
// so the offsets between frames are not scaled.
void LoadScale(xfile::Frame& f, float k) {
  for (auto& m : f.meshes)
    for (auto& p : m.positions) p = {p.x * k, p.y * k, p.z * k};
  for (auto& c : f.children) LoadScale(*c, k);
}

Mat Turn(char axis, float a) { return axis == 'x' ? RotX(a) : axis == 'y' ? RotY(a) : RotZ(a); }

class ScenePoser : public Poser {
 public:
  explicit ScenePoser(xfile::Scene& s) : scene_(s) {}
  void PutPose(const char* f, float x, float y, float z) override {
    Mat& m = Frame(f);
    // Vectors are rows here, so the leftmost factor acts first: the joint turns about its own
    // origin before its old transform places it in the parent. A second call stacks on the first.
    m = Mul(Mul(Mul(RotZ(z), RotX(x)), RotY(y)), m);
  }
  void TurnAfter(const char* f, char axis, float a) override { Frame(f) = Mul(Frame(f), Turn(axis, a)); }
  void TurnBefore(const char* f, char axis, float a) override { Frame(f) = Mul(Turn(axis, a), Frame(f)); }
  // The old root transform is replaced, not multiplied. The robot's world matrix scales by k
  // again, so k = 14 draws it 14 * 14 = 196 times its size.
  void SetRootScale(float k) override { Frame(FRAME_SCENE_ROOT) = Scale(k); }

 private:
  static xfile::Frame* Find(xfile::Frame& f, const std::string& name) {
    auto lower = [](std::string s) {
      for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    if (lower(f.name) == lower(name)) return &f;
    for (auto& c : f.children)
      if (auto* r = Find(*c, name)) return r;
    return nullptr;
  }
  Mat& Frame(const char* name) {
    xfile::Frame* f = Find(*scene_.frames.at(0), name);
    if (!f) {
      // A wrong name fails the test but lets it run on: the caller's write lands in dummy_ and the
      // scene stays unchanged.
      ADD_FAILURE() << "no frame " << name;
      return dummy_;
    }
    return f->transform;
  }
  xfile::Scene& scene_;
  Mat dummy_ = xfile::kIdentity;
};

}  // namespace

TEST(RoomPosesSoft, EveryShotShowsWhatItShould) {
  std::map<std::string, Picture> done;
  for (const Shot& shot : PoseShots()) {
    SCOPED_TRACE(shot.name);
    SoftRenderer r(SHOT_W, SHOT_H, TextureDir());
    r.Clear(shot.clear[0], shot.clear[1], shot.clear[2]);
    r.LookAt(shot.eye, shot.at);
    r.Perspective(shot.fov, 10, 20000);
    for (const ShotItem& item : shot.items) {
      xfile::Scene s = Build(item.id);
      if (item.loadScale) LoadScale(*s.frames.at(0), item.loadScale);
      ScenePoser poser(s);
      if (item.pose) item.pose(poser);
      r.Draw(s, item.world);
    }
    EXPECT_GT(r.DrawnTriangles(), 0);
    EXPECT_TRUE(WritePng(PoseDir() / ("soft_" + shot.name + ".png"), r.Image()));
    // at() throws when the named shot has not been drawn yet, so PoseShots must list a shot before
    // those that compare with it.
    const Picture* other = shot.compareWith.empty() ? nullptr : &done.at(shot.compareWith);
    if (shot.check) shot.check(r.Image(), other);
    done[shot.name] = r.Image();
  }
}
