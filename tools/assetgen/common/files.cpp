/*
 * Moves whole files between disk and memory and describes a generated tree as text. BuildManifest
 * starts from the list GeneratedRoots gives, gathers the regular files below it, sorts them by
 * relative name, then loads each through ReadFileBytes to hash it. The readers and writers share
 * one convention: false means failure, with a message in error.
 */
#include "tools/assetgen/common/files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "tools/assetgen/common/sha256.h"

namespace assetgen {

namespace fs = std::filesystem;

bool WriteFileBytes(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
  std::error_code ec;
  // The result in ec is not looked at: if the folder could not be made, the open below fails and
  // reports it.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (f) f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!f) return error = "cannot write " + path.string(), false;
  return true;
}

bool ReadFileBytes(const fs::path& path, std::vector<uint8_t>& out, std::string& error) {
  // Opening at the end lets tellg give the size, so the buffer is sized once before rewinding.
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) return error = "cannot read " + path.string(), false;
  const std::streamoff size = f.tellg();
  if (size < 0) return error = "cannot read " + path.string(), false;
  out.resize(size_t(size));
  f.seekg(0);
  // An empty file needs no read and succeeds with out empty.
  if (size > 0) f.read(reinterpret_cast<char*>(out.data()), size);
  if (!f) return error = "cannot read " + path.string(), false;
  return true;
}

std::vector<fs::path> GeneratedRoots(const fs::path& dir) {
  std::vector<fs::path> roots = {dir / "resources", dir / "clips.tsv", dir / "play" / "waveform", dir / "play" / "guidebook"};
  for (int i = 1; i <= 6; ++i) roots.push_back(dir / "play" / ("tests" + std::to_string(i)));
  return roots;
}

bool BuildManifest(const fs::path& dir, std::string& text, std::string& error) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::path& root : GeneratedRoots(dir)) {
    std::error_code missing;  // a root the generator did not write is not an error
    // A root may be a single file, such as clips.tsv; it is taken here and the folder walk is
    // skipped.
    if (fs::is_regular_file(root, missing)) files.push_back(root);
    if (!fs::is_directory(root, missing)) continue;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) return error = "cannot list " + dir.string() + ": " + ec.message(), false;
  std::vector<std::pair<std::string, fs::path>> named;
  for (const fs::path& f : files) named.emplace_back(f.lexically_relative(dir).generic_string(), f);
  // Directory iteration has no specified order, so sorting is what makes equal trees give equal
  // text.
  std::sort(named.begin(), named.end());
  text.clear();
  for (const auto& [rel, path] : named) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, error)) return false;
    text += rel + "\t" + std::to_string(bytes.size()) + "\t" + Sha256Hex(bytes) + "\n";
  }
  return true;
}

}  // namespace assetgen
