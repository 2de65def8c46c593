// The checker against a correct tree and against copies with one fault each: every fault
// must be reported under its checklist item, and the correct tree must not gain failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/xfile/x_reader.h"
#include "platform/xfile/x_writer.h"
#include "tools/assetgen/bitmaps/bitmaps.h"
#include "tools/assetgen/check/check.h"
#include "tools/assetgen/check/check_report.h"
#include "tools/assetgen/common/files.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/glyphs/glyph_models.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// Builds one complete asset tree in a temporary directory, runs the checker over it and keeps the
// FAIL lines as the baseline for the suite. One test reads that baseline for items that must not
// fail. The other damages a single file at a time in the same tree, reruns the part of the checker
// concerned, looks for the expected line and writes the original bytes back. A last full run must
// give the baseline again, so the tests depend on the tree being restored after each fault.
std::vector<std::string> Failures(const fs::path& dir) {
  std::ostringstream out;
  CheckContent(dir, out);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);)
    if (l.rfind("FAIL", 0) == 0) lines.push_back(l);
  return lines;
}

class CheckerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes running side by side out of each other's tree; the
    // removal that follows clears what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("assetgen_checker_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    std::string error;
    std::vector<GeneratedModel> models;
    ASSERT_TRUE(BuildGlyphModels(models, error)) << error;
    BuildRoomModels(models);
    for (const GeneratedModel& m : models) {
      char name[16];
      // Zero-padded to four digits, so id 125 is written as 0125.x, the form the fault rows and
      // the id search below use.
      std::snprintf(name, sizeof name, "%04d.x", m.id);
      auto bytes = m.textFormat ? xfile::WriteText(m.scene) : xfile::WriteBinary(m.scene);
      ASSERT_TRUE(WriteFileBytes(dir_ / "resources" / "xfile" / name, bytes, error));
    }
    std::vector<NamedBitmap> bitmaps;
    ASSERT_TRUE(GenerateBitmaps(bitmaps, error)) << error;
    for (const NamedBitmap& b : bitmaps) ASSERT_TRUE(WriteFileBytes(dir_ / "resources" / "bitmap" / b.name, EncodeBmp(b.image), error));
    std::string manifest;
    // The manifest is built from the directory, so the models and bitmaps have to be on disk
    // first. Built earlier, it would not match the tree and the baseline itself would carry
    // manifest failures.
    ASSERT_TRUE(BuildManifest(dir_, manifest, error));
    ASSERT_TRUE(WriteFileBytes(dir_ / "manifest.tsv", std::vector<uint8_t>(manifest.begin(), manifest.end()), error));
    // The baseline is stored, not required to be empty: failures outside the items tested below
    // are tolerated as long as they stay the same.
    baseline_ = Failures(dir_);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static xfile::Scene ReadModel(const std::string& name) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadFileBytes(dir_ / "resources" / "xfile" / name, bytes, error));
    xfile::Scene s;
    EXPECT_TRUE(xfile::Read(bytes, s).ok());
    return s;
  }

  // Static because the suite set-up is static and googletest makes a new fixture object for each
  // test; members of the object would not carry the tree from one test to the next.
  static fs::path dir_;
  static std::vector<std::string> baseline_;
};

fs::path CheckerTest::dir_;
std::vector<std::string> CheckerTest::baseline_;

TEST_F(CheckerTest, CorrectGlyphsAndBitmapsPass) {
  // The room's models are another part's; the glyph-family models and the bitmaps must pass.
  for (const std::string& f : baseline_) {
    // The search covers the whole line, so an item or id counts wherever the message mentions it,
    // not just at the start.
    EXPECT_TRUE(f.find("C14") == std::string::npos && f.find("C15") == std::string::npos) << f;
    EXPECT_TRUE(f.find("C11") == std::string::npos) << f;
    for (const char* id : {"0125", "0135", "0141", "0170", "0173", "0175", "0192", "0241"})
      EXPECT_TRUE(f.find(id) == std::string::npos) << f;
  }
}

struct Fault {
  const char* name;
  const char* file;  // under resources/
  std::function<void(const fs::path&)> apply;
  const char* expect;  // text of the failure line
  // The models whose checks show the fault (a twin's too where the fault is between the
  // two); empty for a bitmap. Each row runs only those checks and the manifest's.
  std::set<int> models = {};
};

// Failures of the parts of the check that show the fault, and of the manifest check.
std::vector<std::string> FaultFailures(const fs::path& dir, const Fault& f) {
  std::ostringstream out;
  check::Report r(out);
  // The set goes in by address even when it is empty. The missing-model row has an empty set and
  // still expects its C1 line, so the report of absent files must not depend on the set.
  if (std::string_view(f.file).starts_with("xfile/")) check::CheckModels(dir, r, &f.models);
  else check::CheckBitmaps(dir, r);
  check::CheckManifest(dir, r);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);)
    if (l.rfind("FAIL", 0) == 0) lines.push_back(l);
  return lines;
}

// Rewrites the file as binary unless text is set, whatever format it was read in; a row editing a
// text model without the flag would change its format as well. A failed ASSERT leaves just this
// helper, not the calling test, which then goes on with the file as it stands.
void EditModel(const fs::path& p, const std::function<void(xfile::Scene&)>& edit, bool text = false) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(ReadFileBytes(p, bytes, error));
  xfile::Scene s;
  ASSERT_TRUE(xfile::Read(bytes, s).ok());
  edit(s);
  ASSERT_TRUE(WriteFileBytes(p, text ? xfile::WriteText(s) : xfile::WriteBinary(s), error));
}

void EditBitmap(const fs::path& p, const std::function<void(Image&)>& edit) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(ReadFileBytes(p, bytes, error));
  Image img;
  ASSERT_TRUE(DecodeBmp(bytes, img, error));
  edit(img);
  ASSERT_TRUE(WriteFileBytes(p, EncodeBmp(img), error));
}

TEST_F(CheckerTest, EachFaultIsReportedUnderItsItem) {
  // Rows name their model files and ids literally: any model of the kind would do, and the
  // file name is what the failure line must show.
  const std::vector<Fault> faults = {
      {"missing model", "xfile/0130.x", [](const fs::path& p) { fs::remove(p); }, "FAIL C1: missing 0130.x", {}},
      {"text header on a binary id", "xfile/0131.x", [](const fs::path& p) { EditModel(p, [](xfile::Scene&) {}, true); },
       "FAIL C2: 0131.x", {131}},
      {"cut binary file", "xfile/0132.x",
       [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - 7); }, "FAIL C3: 0132.x", {132}},
      {"flipped normal", "xfile/0125.x",
       [](const fs::path& p) {
         EditModel(p, [](xfile::Scene& s) {
           auto& n = s.frames[0]->meshes[0].normals;
           n[n.size() - 1] = {0, 0, 1};  // the last front normal now points backwards
         });
       },
       "counter-clockwise side", {125}},
      {"frame matrix on a scaled model", "xfile/0141.x",
       [](const fs::path& p) { EditModel(p, [](xfile::Scene& s) { s.frames[0]->transform[12] = 0.1f; }); }, "FAIL C6: 0141.x", {141}},
      {"frame named like the loader's root", "xfile/0142.x",
       [](const fs::path& p) { EditModel(p, [](xfile::Scene& s) { s.frames[0]->name = "D3DFile_Root"; }); }, "D3DFile_Root", {142}},
      {"glyph too large", "xfile/0143.x",
       [](const fs::path& p) {
         // Stretches the width alone: a glyph 1.0 wide becomes 1.3 wide at the same height.
         EditModel(p, [](xfile::Scene& s) {
           for (auto& v : s.frames[0]->meshes[0].positions) v.x *= 1.3f;
         });
       },
       "FAIL C11: 0143.x outside the glyph box", {143, 205}},
      {"low twin with another box", "xfile/0207.x",
       [](const fs::path& p) {
         // Makes one twin's box a tenth lower, 1.0 to 0.9, and leaves 0145 alone. The fault lies
         // between the two, so the row's set names both models.
         EditModel(p, [](xfile::Scene& s) {
           for (auto& v : s.frames[0]->meshes[0].positions) v.y *= 0.9f;
         });
       },
       "FAIL C11: 0207.x box differs", {145, 207}},
      {"glyph with a room texture", "xfile/0144.x",
       [](const fs::path& p) { EditModel(p, [](xfile::Scene& s) { s.frames[0]->meshes[0].materials[0].textureFilename = "door.bmp"; }); },
       "FAIL C13: 0144.x", {144}},
      {"unknown texture", "xfile/0145.x",
       [](const fs::path& p) { EditModel(p, [](xfile::Scene& s) { s.frames[0]->meshes[0].materials[0].textureFilename = "nosuch.bmp"; }); },
       "not one of the 55 bitmaps", {145}},
      {"bitmap of the wrong size", "bitmap/red.bmp", [](const fs::path& p) {
         std::string e;
         WriteFileBytes(p, EncodeBmp(Image(32, 32, {200, 0, 0})), e);
       }, "FAIL C14: red.bmp is 32 x 32"},
      {"tiling picture with a seam", "bitmap/floor1.bmp",
       [](const fs::path& p) { EditBitmap(p, [](Image& i) { i.FillRect(0, 0, 8, i.h, {0, 0, 0}); }); }, "FAIL C15: floor1.bmp does not tile"},
      {"button lit like unlit", "bitmap/cntl3.bmp",
       [](const fs::path& p) {
         EditBitmap(p, [](Image& i) {
           // Copies the unlit cell of row 0 over the lit cell to its right, pixel (5, 9) to (133,
           // 9), leaving the two identical.
           for (int y = 0; y < 128; ++y)
             for (int x = 0; x < 128; ++x) i.At(128 + x, y) = i.At(x, y);
         });
       },
       "FAIL C14: cntl3.bmp row 0: lit and unlit"},
      {"times tables alike", "bitmap/timestable2.bmp",
       [](const fs::path& p) {
         EditBitmap(p, [](Image& i) {
           // Quadrant 0 is the top left 256 x 256 block and quadrant 1 the one to its right; pixel
           // (0, 0) lands on (256, 0).
           for (int y = 0; y < 256; ++y)
             for (int x = 0; x < 256; ++x) i.At(256 + x, y) = i.At(x, y);
         });
       },
       "timestable2.bmp quadrant 0 looks like timestable2.bmp quadrant 1"},
      {"keyboard key missing", "bitmap/keyboard.bmp",
       [](const fs::path& p) { EditBitmap(p, [](Image& i) { i.FillRect(50, 70, 95, 102, {56, 58, 62}); }); }, "no key under Esc"},
  };
  for (const Fault& f : faults) {
    const fs::path p = dir_ / "resources" / f.file;
    std::vector<uint8_t> original;
    std::string error;
    // Read before the fault is applied, since these bytes are the sole copy for putting the file
    // back, including the one that the first row deletes.
    ASSERT_TRUE(ReadFileBytes(p, original, error)) << f.name;
    f.apply(p);
    std::vector<std::string> now = FaultFailures(dir_, f);
    bool found = false;
    for (const std::string& l : now) found = found || l.find(f.expect) != std::string::npos;
    // EXPECT, not ASSERT: a fault that goes unreported must not leave the loop before the file is
    // restored, and the remaining rows should still run.
    EXPECT_TRUE(found) << f.name << ": no failure containing \"" << f.expect << "\"";
    // The manifest notices any change.
    bool manifest = false;
    for (const std::string& l : now) manifest = manifest || l.find("FAIL C24") != std::string::npos;
    EXPECT_TRUE(manifest) << f.name;
    // Fatal on failure, because the following rows would otherwise run on a tree that still holds
    // this fault.
    ASSERT_TRUE(WriteFileBytes(p, original, error));
  }
  // Runs the full check, not the partial one, and compares the lines in order, so a file left
  // altered by any row shows up here.
  EXPECT_EQ(Failures(dir_), baseline_);
}

}  // namespace
}  // namespace assetgen
