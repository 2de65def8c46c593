// assetgen: makes the content of the tutor and the viewer at build time.
//   assetgen --out DIR               models and bitmaps under DIR/resources/, clips, help pages
//                                    and test files under DIR/play/, DIR/manifest.tsv
//   assetgen --check DIR             verifies what --out wrote; non-zero when an item fails
//   assetgen --embed DIR OUT.cpp     the resource source the tutor is linked with
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/xfile/x_writer.h"
#include "tools/assetgen/bitmaps/bitmaps.h"
#include "tools/assetgen/check/check.h"
#include "tools/assetgen/common/embed.h"
#include "tools/assetgen/common/files.h"
#include "tools/assetgen/generators.h"
#include "tools/assetgen/glyphs/glyph_models.h"
#include "tools/assetgen/testfiles/test_files.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

bool WriteModels(const fs::path& dir, std::string& error) {
  std::vector<GeneratedModel> models;
  if (!BuildGlyphModels(models, error)) return false;
  BuildRoomModels(models);
  std::sort(models.begin(), models.end(), [](const GeneratedModel& a, const GeneratedModel& b) { return a.id < b.id; });
  std::set<int> seen;
  for (const GeneratedModel& m : models) {
    if (!seen.insert(m.id).second) return error = "model " + std::to_string(m.id) + " is built twice", false;
    char file[16];
    std::snprintf(file, sizeof file, "%04d.x", m.id);
    std::vector<uint8_t> bytes = m.textFormat ? xfile::WriteText(m.scene) : xfile::WriteBinary(m.scene);
    if (!WriteFileBytes(dir / file, bytes, error)) return false;
  }
  return true;
}

bool WriteBitmaps(const fs::path& dir, std::string& error) {
  std::vector<NamedBitmap> bitmaps;
  if (!GenerateBitmaps(bitmaps, error)) return false;
  for (const NamedBitmap& b : bitmaps)
    if (!WriteFileBytes(dir / b.name, EncodeBmp(b.image), error)) return false;
  return true;
}

int Generate(const fs::path& out) {
  std::string error;
  std::error_code ec;
  // Start the resource folders afresh so that nothing stale is compiled in; play/ also holds
  // the tutor's own files and is left alone.
  fs::remove_all(out / "resources", ec);
  bool ok = WriteModels(out / "resources" / "xfile", error) && WriteBitmaps(out / "resources" / "bitmap", error) &&
            GenerateTestFiles(out, error) && GenerateClips(out, error) && GenerateGuidebook(out, error);
  std::string manifest;
  ok = ok && BuildManifest(out, manifest, error) &&
       WriteFileBytes(out / "manifest.tsv", std::vector<uint8_t>(manifest.begin(), manifest.end()), error);
  if (!ok) {
    std::cerr << "assetgen: " << error << "\n";
    return 1;
  }
  return 0;
}

int Usage() {
  std::cerr << "usage: assetgen --out DIR | --check DIR | --embed DIR OUT.cpp\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--out") return Generate(args[1]);
  if (args.size() == 2 && args[0] == "--check") {
    int failed = CheckContent(args[1], std::cout);
    if (failed) std::cout << failed << " item(s) failed\n";
    return failed ? 1 : 0;
  }
  if (args.size() == 3 && args[0] == "--embed") {
    std::string error;
    if (!WriteResourceSource(fs::path(args[1]) / "resources", args[2], error)) {
      std::cerr << "assetgen: " << error << "\n";
      return 1;
    }
    return 0;
  }
  return Usage();
}
