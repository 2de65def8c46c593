// Turns DIR/resources/ into a C++ source that the build compiles into the tutor: the bytes
// (pulled in by the assembler, so the compile stays quick) and a table of resource entries
// registered at start-up.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

bool WriteResourceSource(const std::filesystem::path& resourcesDir, const std::filesystem::path& outCpp,
                         std::string& error);

}  // namespace assetgen
