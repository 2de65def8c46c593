// File helpers of the generator: whole-file reads and writes, and manifest.tsv (path, size,
// SHA-256 of every generated file, sorted), which the build and the checker compare.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace assetgen {

bool WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);
bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, std::string& error);

// The folders and files under DIR that the generator owns (not the tutor's own files in play/).
std::vector<std::filesystem::path> GeneratedRoots(const std::filesystem::path& dir);
// Lines "path<TAB>size<TAB>sha256" for every regular file under the generated roots, sorted
// by path (relative to dir, '/' separated).
bool BuildManifest(const std::filesystem::path& dir, std::string& text, std::string& error);

}  // namespace assetgen
