#include "tools/assetgen/generators.h"

// Placeholder until the clip generator lands.
namespace assetgen {
bool GenerateClips(const std::filesystem::path&, std::string&) { return true; }
}  // namespace assetgen
