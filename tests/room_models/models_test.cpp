// The room's models: each passes its checker as built and after a trip through the .x
// writer and reader in the format its id needs, and the checker catches the faults that
// would break the tutor's poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "platform/xfile/x_reader.h"
#include "platform/xfile/x_writer.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/geom/shape.h"
#include "tools/assetgen/room/room_check.h"
#include "tools/assetgen/room/room_models.h"

using namespace assetgen;

namespace {

xfile::Frame* FindFrame(xfile::Frame& f, const std::string& name) {
  if (f.name == name) return &f;
  for (auto& c : f.children)
    if (auto* r = FindFrame(*c, name)) return r;
  return nullptr;
}
xfile::Frame* FindFrame(xfile::Scene& s, const std::string& name) {
  for (auto& f : s.frames)
    if (auto* r = FindFrame(*f, name)) return r;
  return nullptr;
}

std::vector<std::string> Check(int id, const xfile::Scene& s) {
  std::vector<std::string> p;
  room::CheckRoomModel(id, s, p);
  return p;
}

}  // namespace

TEST(RoomModels, EveryModelPassesItsCheckAfterARoundTrip) {
  std::vector<GeneratedModel> models;
  BuildRoomModels(models);
  ASSERT_EQ(models.size(), 7u);
  for (const auto& m : models) {
    SCOPED_TRACE("model " + std::to_string(m.id));
    EXPECT_EQ(Check(m.id, m.scene), std::vector<std::string>{});
    bool text = m.id == 169 || m.id == 174 || m.id == 190;
    EXPECT_EQ(m.textFormat, text);
    auto bytes = text ? xfile::WriteText(m.scene) : xfile::WriteBinary(m.scene);
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), text ? "xof 0302txt 0064" : "xof 0303bin 0032");
    xfile::Scene back;
    auto st = xfile::Read(bytes, back);
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(Check(m.id, back), std::vector<std::string>{});
  }
}

TEST(RoomModels, CheckerReadsTheWrittenFilesAndReportsMissingOnes) {
  auto dir = std::filesystem::path(SUMROOM_BINARY_DIR) / "room_models_check";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "resources" / "xfile");
  std::vector<GeneratedModel> models;
  BuildRoomModels(models);
  for (const auto& m : models) {
    auto bytes = m.textFormat ? xfile::WriteText(m.scene) : xfile::WriteBinary(m.scene);
    char name[16];
    std::snprintf(name, sizeof name, "%04d.x", m.id);
    std::ofstream(dir / "resources" / "xfile" / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::vector<std::string> problems;
  EXPECT_TRUE(CheckRoomModels(dir, problems));
  EXPECT_EQ(problems, std::vector<std::string>{});

  // A binary robot is refused for its header; a missing clock is reported.
  auto robot = xfile::WriteBinary(room::BuildRobot());
  std::ofstream(dir / "resources" / "xfile" / "0169.x", std::ios::binary).write(reinterpret_cast<const char*>(robot.data()), robot.size());
  std::filesystem::remove(dir / "resources" / "xfile" / "0174.x");
  problems.clear();
  EXPECT_FALSE(CheckRoomModels(dir, problems));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("model 169: does not start with"), std::string::npos);
  EXPECT_NE(problems[1].find("model 174: cannot open"), std::string::npos);
}

TEST(RoomModels, CheckerCatchesFaultsThatBreakThePoses) {
  struct Fault {
    int id;
    const char* what;
    std::function<void(xfile::Scene&)> spoil;
    const char* expect;  // part of one of the problems reported
  };
  using namespace assetgen::geom;
  const std::vector<Fault> faults = {
      {169, "renamed neck", [](xfile::Scene& s) { FindFrame(s, "Neck")->name = "neck2"; }, "no frame \"Neck\""},
      {169, "duplicate name", [](xfile::Scene& s) { FindFrame(s, "radarpivot")->name = "RADAR"; }, "not unique"},
      {169, "turned knee", [](xfile::Scene& s) { auto& t = FindFrame(s, "kneeJointleft")->transform; t = Mul(RotX(0.3f), t); }, "is turned in the file"},
      {169, "shoulder too low", [](xfile::Scene& s) { FindFrame(s, "JointTopleft")->transform[13] -= 0.05f; }, "shoulder \"JointTopleft\""},
      {169, "arms swapped", [](xfile::Scene& s) { FindFrame(s, "JointTopleft")->transform[12] *= -1; FindFrame(s, "JointTopright")->transform[12] *= -1; }, "shoulder"},
      {169, "long forearm", [](xfile::Scene& s) { FindFrame(s, "JointWristright")->transform[13] -= 0.02f; }, "\"JointWristright\" offset"},
      {169, "hand unfolded", [](xfile::Scene& s) { FindFrame(s, "pointerjointL")->transform[13] *= -1; }, "\"pointerjointL\" offset"},
      {169, "neck off axis", [](xfile::Scene& s) { FindFrame(s, "Neck")->transform[14] = 0.02f; }, "off its parent's y axis"},
      {169, "radar without pivot", [](xfile::Scene& s) {
         auto* head = FindFrame(s, "head");
         auto* pivot = FindFrame(s, "radarpivot");
         for (auto& c : head->children)
           if (c.get() == pivot) { auto radar = std::move(pivot->children[0]); c = std::move(radar); break; }
       }, "\"radar\" is not under a pivot frame"},
      {169, "foreign texture", [](xfile::Scene& s) { FindFrame(s, "head")->meshes[0].materials[0].textureFilename = "board.bmp"; }, "texture \"board.bmp\" is not allowed"},
      {171, "glowing case", [](xfile::Scene& s) { s.frames[0]->meshes[0].materials[0].emissive = {0.5f, 0.5f, 0.5f}; }, "glows"},
      {169, "sole too low", [](xfile::Scene& s) { FindFrame(s, "ankleJointleft")->transform[13] -= 0.01f; }, "soles at y"},
      {174, "hand at three", [](xfile::Scene& s) { auto& t = FindFrame(s, "minhand")->transform; t = RotX(kPi / 2); }, "hand \"minhand\" has a matrix"},
      {174, "hand drawn at three", [](xfile::Scene& s) {
         for (auto& p : FindFrame(s, "hourhand")->meshes[0].positions) p = TransformPoint(RotX(kPi / 2), p);
       }, "does not point at twelve"},
      {174, "dial too big", [](xfile::Scene& s) { for (auto& p : s.frames[0]->meshes[0].positions) p.y *= 1.1f; }, "outside its box"},
      {190, "pan not under the beam", [](xfile::Scene& s) {
         auto* beam = FindFrame(s, "balance");
         auto pan = std::move(beam->children[0]);
         beam->children.erase(beam->children.begin());
         s.frames[0]->children.push_back(std::move(pan));
       }, "is not a child of \"balance\""},
      {190, "pans swapped", [](xfile::Scene& s) { std::swap(FindFrame(s, "ScaleL")->name, FindFrame(s, "scaleR")->name); }, "matrix is not"},
      {190, "pan off centre", [](xfile::Scene& s) { for (auto& p : FindFrame(s, "scaleR")->meshes[0].positions) p.x += 0.05f; }, "not a body of revolution"},
      {190, "beam pivot low", [](xfile::Scene& s) { FindFrame(s, "beampivot")->transform[13] = 1.3f; }, "pivot frame at (0, 1.375, 0)"},
      {124, "plug in the bay", [](xfile::Scene& s) {
         Shape plug = Box({-0.1f, 0.5f, -0.1f}, {0.1f, 0.7f, 0.1f});
         Append(s.frames[0]->meshes[0], plug, 0);
       }, "inside the docking channel"},
      {124, "door upside down", [](xfile::Scene& s) {
         for (auto& m : s.frames[0]->meshes)
           for (size_t f = 0; f < m.faces.size(); ++f)
             if (m.materials[m.faceMaterials[f]].textureFilename == "door.bmp")
               for (uint32_t i : m.faces[f]) m.texCoords[i].v = 1 - m.texCoords[i].v;
       }, "top is not towards +z"},
      {124, "frame matrix", [](xfile::Scene& s) { s.frames[0]->transform[13] = 1; }, "matrix other than the identity"},
      {172, "table top too high", [](xfile::Scene& s) { for (auto& p : s.frames[0]->meshes[0].positions) p.y *= 1.01f; }, "highest vertex at y 0.5575"},
      {172, "top too small", [](xfile::Scene& s) {
         for (auto& p : s.frames[0]->meshes[0].positions)
           if (p.x > 0.4f) p.x = 0.4f;
       }, "the top does not cover"},
      {171, "screen facing back", [](xfile::Scene& s) {
         for (auto& m : s.frames[0]->meshes)
           for (size_t f = 0; f < m.faces.size(); ++f)
             if (m.materials[m.faceMaterials[f]].textureFilename == "scrnshot1.bmp") {
               std::swap(m.faces[f][1], m.faces[f][2]);
               std::swap(m.normalFaces[f][1], m.normalFaces[f][2]);
             }
       }, "corner normals not on their face's clockwise side"},
      {189, "thick penny", [](xfile::Scene& s) { for (auto& p : s.frames[0]->meshes[0].positions) p.y *= 1.2f; }, "outside its box"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    std::vector<GeneratedModel> models;
    BuildRoomModels(models);
    auto it = std::find_if(models.begin(), models.end(), [&](const GeneratedModel& m) { return m.id == f.id; });
    ASSERT_NE(it, models.end());
    f.spoil(it->scene);
    auto problems = Check(f.id, it->scene);
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(f.expect) != std::string::npos; }))
        << problems[0];
  }
}

TEST(RoomModels, TwoBuildsWriteTheSameBytes) {
  std::vector<GeneratedModel> a, b;
  BuildRoomModels(a);
  BuildRoomModels(b);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("model " + std::to_string(a[i].id));
    auto write = [](const GeneratedModel& m) { return m.textFormat ? xfile::WriteText(m.scene) : xfile::WriteBinary(m.scene); };
    EXPECT_TRUE(write(a[i]) == write(b[i]));
  }
}
