// The checker of the room's models (robot, clock, scales, station, table, computer, penny):
// frame names and hierarchy, pivots, bounding boxes and key heights the tutor's code relies
// on, and the texture names each may use. Called by `assetgen --check` and the tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/xfile/x_scene.h"

namespace assetgen {

// Reads resources/xfile/NNNN.x of the seven models under outDir with the project's reader
// and checks each; appends one line per failed item. Returns true when none failed.
bool CheckRoomModels(const std::filesystem::path& outDir, std::vector<std::string>& problems);

namespace room {
// Checks one model in memory; id is its resource id (room_models.h). Appends problems.
void CheckRoomModel(int id, const xfile::Scene& scene, std::vector<std::string>& problems);
}  // namespace room

}  // namespace assetgen
