#include "tools/assetgen/generators.h"

// Placeholder until the help pages land.
namespace assetgen {
bool GenerateGuidebook(const std::filesystem::path&, std::string&) { return true; }
}  // namespace assetgen
