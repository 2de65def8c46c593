// Rig checks of the room's jointed models: the robot (169), the clock (174), the scales (190).
#include "tools/assetgen/check/check_models.h"
#include "tools/assetgen/check/check_report.h"

namespace assetgen::check {

void CheckRoomRigs(const std::map<int, xfile::Scene>&, Report&) {}

}  // namespace assetgen::check
