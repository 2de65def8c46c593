// The room's models: each passes its checker as built and after a trip through the .x
// writer and reader in the format its id needs, and the checker catches the faults that
// would break the tutor's poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "platform/res/content_ids.h"
#include "platform/xfile/x_reader.h"
#include "platform/xfile/x_writer.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/geom/shape.h"
#include "tools/assetgen/room/room_check.h"
#include "tools/assetgen/room/room_models.h"

using namespace assetgen;

namespace {

// Depth-first search that tests a frame before its children and takes the first exact match, case
// included. The pointer leads into the scene itself, so the faults below edit the tree through it.
// They use the result directly, so a name they pass has to exist in the model as built.
xfile::Frame* FindFrame(xfile::Frame& f, const std::string& name) {
  if (f.name == name) return &f;
  for (auto& c : f.children)
    if (auto* r = FindFrame(*c, name)) return r;
  return nullptr;
}
// Tries the root frames in order; null means that no tree holds the name.
xfile::Frame* FindFrame(xfile::Scene& s, const std::string& name) {
  for (auto& f : s.frames)
    if (auto* r = FindFrame(*f, name)) return r;
  return nullptr;
}

// "0169.x": the generator's file name of a model id.
std::string ModelFile(int id) {
  // Room for any int: the longest, eleven characters with its sign, takes 14 bytes with ".x" and
  // the terminator.
  char name[16];
  std::snprintf(name, sizeof name, "%04d.x", id);
  return name;
}

// Starts from an empty list, so an empty result means the model passed. Comparing the whole list
// with an empty one makes a failing test print the problems themselves.
std::vector<std::string> Check(int id, const xfile::Scene& s) {
  std::vector<std::string> p;
  room::CheckRoomModel(id, s, p);
  return p;
}

}  // namespace

TEST(RoomModels, EveryModelPassesItsCheckAfterARoundTrip) {
  std::vector<GeneratedModel> models;
  BuildRoomModels(models);
  // One model for each of the seven ids that the fault table further down draws on; a model added
  // to the generator changes this count.
  ASSERT_EQ(models.size(), 7u);
  for (const auto& m : models) {
    SCOPED_TRACE("model " + std::to_string(m.id));
    // Checked before writing as well, so that a failure after the trip points to the writer or the
    // reader and not to the generator.
    EXPECT_EQ(Check(m.id, m.scene), std::vector<std::string>{});
    // The ids that must be text are spelled out here instead of being taken from textFormat, so a
    // wrong flag in the generator fails the test.
    bool text = m.id == IDX_ROBOT || m.id == IDX_CLOCK || m.id == IDX_SCALES;
    EXPECT_EQ(m.textFormat, text);
    auto bytes = text ? xfile::WriteText(m.scene) : xfile::WriteBinary(m.scene);
    // Fatal, because the next line reads 16 bytes from the start whatever the size.
    ASSERT_GE(bytes.size(), 16u);
    // The header is four fields of four characters: magic, version, format and float size. "xof
    // 0303bin 0032" is thus a binary file with 32-bit floats.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), text ? "xof 0302txt 0064" : "xof 0303bin 0032");
    xfile::Scene back;
    auto st = xfile::Read(bytes, back);
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(Check(m.id, back), std::vector<std::string>{});
  }
}

TEST(RoomModels, CheckerReadsTheWrittenFilesAndReportsMissingOnes) {
  auto dir = std::filesystem::path(SUMROOM_BINARY_DIR) / "room_models_check";
  // Clears what an earlier run left, so that an old file cannot stand in for one that this run
  // failed to write.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "resources" / "xfile");
  std::vector<GeneratedModel> models;
  BuildRoomModels(models);
  for (const auto& m : models) {
    auto bytes = m.textFormat ? xfile::WriteText(m.scene) : xfile::WriteBinary(m.scene);
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the checker opens the file.
    std::ofstream(dir / "resources" / "xfile" / ModelFile(m.id), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::vector<std::string> problems;
  EXPECT_TRUE(CheckRoomModels(dir, problems));
  EXPECT_EQ(problems, std::vector<std::string>{});

  // A binary robot is refused for its header; a missing clock is reported.
  auto robot = xfile::WriteBinary(room::BuildRobot());
  // Opening for output truncates, so this replaces the text robot written above. The scene is the
  // generator's own robot; only its format is wrong for the id.
  std::ofstream(dir / "resources" / "xfile" / ModelFile(IDX_ROBOT), std::ios::binary).write(reinterpret_cast<const char*>(robot.data()), robot.size());
  std::filesystem::remove(dir / "resources" / "xfile" / ModelFile(IDX_CLOCK));
  // Emptied so that the count below covers the second pass alone.
  problems.clear();
  EXPECT_FALSE(CheckRoomModels(dir, problems));
  // Fatal, because both entries are indexed next. The indexes also fix the order of the reports:
  // the robot's before the clock's.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("model " + std::to_string(IDX_ROBOT) + ": does not start with"), std::string::npos);
  EXPECT_NE(problems[1].find("model " + std::to_string(IDX_CLOCK) + ": cannot open"), std::string::npos);
}

TEST(RoomModels, CheckerCatchesFaultsThatBreakThePoses) {
  // One way to spoil a sound model. The spoiler changes the built scene in place, and the expected
  // text ties the failure to the intended rule, not just to any complaint.
  struct Fault {
    int id;
    const char* what;
    std::function<void(xfile::Scene&)> spoil;
    const char* expect;  // part of one of the problems reported
  };
  using namespace assetgen::geom;
  // Transforms are row-major with the offset in elements 12, 13 and 14 (x, y, z), so
  // "transform[13] -= 0.05f" lowers a joint by 0.05. Mul applies its left matrix first:
  // Mul(RotX(0.3f), t) turns the knee's axes and leaves its offset alone.
  const std::vector<Fault> faults = {
      {IDX_ROBOT, "renamed neck", [](xfile::Scene& s) { FindFrame(s, ROBOT_FRAME_NECK)->name = "neck2"; }, "no frame \"Neck\""},
      {IDX_ROBOT, "duplicate name", [](xfile::Scene& s) { FindFrame(s, ROBOT_FRAME_RADAR_PIVOT)->name = "RADAR"; }, "not unique"},
      {IDX_ROBOT, "turned knee", [](xfile::Scene& s) { auto& t = FindFrame(s, ROBOT_FRAME_KNEE_LEFT)->transform; t = Mul(RotX(0.3f), t); }, "is turned in the file"},
      {IDX_ROBOT, "shoulder too low", [](xfile::Scene& s) { FindFrame(s, ROBOT_FRAME_SHOULDER_LEFT)->transform[13] -= 0.05f; }, "shoulder \"JointTopleft\""},
      {IDX_ROBOT, "arms swapped", [](xfile::Scene& s) { FindFrame(s, ROBOT_FRAME_SHOULDER_LEFT)->transform[12] *= -1; FindFrame(s, ROBOT_FRAME_SHOULDER_RIGHT)->transform[12] *= -1; }, "shoulder"},
      {IDX_ROBOT, "long forearm", [](xfile::Scene& s) { FindFrame(s, ROBOT_FRAME_WRIST_RIGHT)->transform[13] -= 0.02f; }, "\"JointWristright\" offset"},
      {IDX_ROBOT, "hand unfolded", [](xfile::Scene& s) { FindFrame(s, ROBOT_FRAME_POINTER_LEFT)->transform[13] *= -1; }, "\"pointerjointL\" offset"},
      {IDX_ROBOT, "neck off axis", [](xfile::Scene& s) { FindFrame(s, ROBOT_FRAME_NECK)->transform[14] = 0.02f; }, "off its parent's y axis"},
      {IDX_ROBOT, "radar without pivot", [](xfile::Scene& s) {
         auto* head = FindFrame(s, ROBOT_FRAME_HEAD);
         auto* pivot = FindFrame(s, ROBOT_FRAME_RADAR_PIVOT);
         // The radar is moved out to a local before the slot is overwritten, because that
         // assignment lets go of the pivot which held it. The loop stops there, as the pivot
         // pointer is then stale.
         for (auto& c : head->children)
           if (c.get() == pivot) { auto radar = std::move(pivot->children[0]); c = std::move(radar); break; }
       }, "\"radar\" is not under a pivot frame"},
      {IDX_ROBOT, "foreign texture", [](xfile::Scene& s) { FindFrame(s, ROBOT_FRAME_HEAD)->meshes[0].materials[0].textureFilename = "board.bmp"; }, "texture \"board.bmp\" is not allowed"},
      {IDX_COMPUTER, "glowing case", [](xfile::Scene& s) { s.frames[0]->meshes[0].materials[0].emissive = {0.5f, 0.5f, 0.5f}; }, "glows"},
      {IDX_ROBOT, "sole too low", [](xfile::Scene& s) { FindFrame(s, ROBOT_FRAME_ANKLE_LEFT)->transform[13] -= 0.01f; }, "soles at y"},
      {IDX_CLOCK, "hand at three", [](xfile::Scene& s) { auto& t = FindFrame(s, CLOCK_FRAME_MINUTE)->transform; t = RotX(kPi / 2); }, "hand \"minhand\" has a matrix"},
      {IDX_CLOCK, "hand drawn at three", [](xfile::Scene& s) {
         // Turns the vertices and leaves the frame's matrix alone, unlike the fault before it, so
         // the drawn direction has to be checked by itself. A quarter turn about x takes +y to +z.
         for (auto& p : FindFrame(s, CLOCK_FRAME_HOUR)->meshes[0].positions) p = TransformPoint(RotX(kPi / 2), p);
       }, "does not point at twelve"},
      {IDX_CLOCK, "dial too big", [](xfile::Scene& s) { for (auto& p : s.frames[0]->meshes[0].positions) p.y *= 1.1f; }, "outside its box"},
      {IDX_SCALES, "pan not under the beam", [](xfile::Scene& s) {
         auto* beam = FindFrame(s, SCALES_FRAME_BEAM);
         // Moved out before its slot is erased, since erasing first would destroy the pan. Erasing
         // also leaves no null child behind, which FindFrame would dereference. Name and shape
         // stay the same; only the parent changes.
         auto pan = std::move(beam->children[0]);
         beam->children.erase(beam->children.begin());
         s.frames[0]->children.push_back(std::move(pan));
       }, "is not a child of \"balance\""},
      {IDX_SCALES, "pans swapped", [](xfile::Scene& s) { std::swap(FindFrame(s, SCALES_FRAME_PAN_LEFT)->name, FindFrame(s, SCALES_FRAME_PAN_RIGHT)->name); }, "matrix is not"},
      {IDX_SCALES, "pan off centre", [](xfile::Scene& s) { for (auto& p : FindFrame(s, SCALES_FRAME_PAN_RIGHT)->meshes[0].positions) p.x += 0.05f; }, "not a body of revolution"},
      {IDX_SCALES, "beam pivot low", [](xfile::Scene& s) { FindFrame(s, SCALES_FRAME_PIVOT)->transform[13] = 1.3f; }, "pivot frame at (0, 1.375, 0)"},
      {IDX_STATION, "plug in the bay", [](xfile::Scene& s) {
         // A cube 0.2 on a side, centred on the y axis from y 0.5 to 0.7. It is added to the
         // existing mesh under material 0, so only its place is at fault.
         Shape plug = Box({-0.1f, 0.5f, -0.1f}, {0.1f, 0.7f, 0.1f});
         Append(s.frames[0]->meshes[0], plug, 0);
       }, "inside the docking channel"},
      {IDX_STATION, "door upside down", [](xfile::Scene& s) {
         for (auto& m : s.frames[0]->meshes)
           for (size_t f = 0; f < m.faces.size(); ++f)
             if (m.materials[m.faceMaterials[f]].textureFilename == "door.bmp")
               for (uint32_t i : m.faces[f]) m.texCoords[i].v = 1 - m.texCoords[i].v;
       }, "top is not towards +z"},
      {IDX_STATION, "frame matrix", [](xfile::Scene& s) { s.frames[0]->transform[13] = 1; }, "matrix other than the identity"},
      {IDX_TABLE, "table top too high", [](xfile::Scene& s) { for (auto& p : s.frames[0]->meshes[0].positions) p.y *= 1.01f; }, "highest vertex at y 0.5575"},
      {IDX_TABLE, "top too small", [](xfile::Scene& s) {
         // Pulls in the +x side only and leaves every height as it was, so this fault is about the
         // cover and not about the top's level.
         for (auto& p : s.frames[0]->meshes[0].positions)
           if (p.x > 0.4f) p.x = 0.4f;
       }, "the top does not cover"},
      {IDX_COMPUTER, "screen facing back", [](xfile::Scene& s) {
         for (auto& m : s.frames[0]->meshes)
           for (size_t f = 0; f < m.faces.size(); ++f)
             if (m.materials[m.faceMaterials[f]].textureFilename == "scrnshot1.bmp") {
               // Swapping two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1. The normal
               // indices are swapped alike so that each corner keeps its own normal, which then
               // lies on the wrong side of the turned face.
               std::swap(m.faces[f][1], m.faces[f][2]);
               std::swap(m.normalFaces[f][1], m.normalFaces[f][2]);
             }
       }, "corner normals not on their face's clockwise side"},
      {IDX_PENNY, "thick penny", [](xfile::Scene& s) { for (auto& p : s.frames[0]->meshes[0].positions) p.y *= 1.2f; }, "outside its box"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    std::vector<GeneratedModel> models;
    // Built anew for each fault, because the spoiler edits the scene and its damage must not carry
    // over to the next case.
    BuildRoomModels(models);
    auto it = std::find_if(models.begin(), models.end(), [&](const GeneratedModel& m) { return m.id == f.id; });
    ASSERT_NE(it, models.end());
    f.spoil(it->scene);
    auto problems = Check(f.id, it->scene);
    // Fatal, because the message below prints the first problem.
    ASSERT_FALSE(problems.empty());
    // One fault may break several rules, so the expected text can be in any of the problems, not
    // only the first.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(f.expect) != std::string::npos; }))
        << problems[0];
  }
}

// Guards against output that varies between builds, such as values left unset or an order that
// depends on addresses.
TEST(RoomModels, TwoBuildsWriteTheSameBytes) {
  std::vector<GeneratedModel> a, b;
  BuildRoomModels(a);
  BuildRoomModels(b);
  // Fatal, because the loop indexes both lists by the size of the first.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("model " + std::to_string(a[i].id));
    auto write = [](const GeneratedModel& m) { return m.textFormat ? xfile::WriteText(m.scene) : xfile::WriteBinary(m.scene); };
    // Compared as a plain truth value, so a failure names the model through the trace without
    // listing bytes.
    EXPECT_TRUE(write(a[i]) == write(b[i]));
  }
}
