#include "tools/assetgen/generators.h"

// Placeholder until the room's models land.
namespace assetgen {
void BuildRoomModels(std::vector<GeneratedModel>&) {}
}  // namespace assetgen
