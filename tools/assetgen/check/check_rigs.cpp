// Rig checks of the room's jointed models and furniture (robot, clock, scales, station,
// table, computer, penny): the room's own model checker, run on the files as read back.
#include "tools/assetgen/check/check_models.h"
#include "tools/assetgen/check/check_report.h"
#include "tools/assetgen/room/room_check.h"

namespace assetgen::check {

void CheckRoomRigs(const std::map<int, xfile::Scene>& scenes, Report& r) {
  const std::pair<int, const char*> models[] = {{169, "C8"}, {174, "C9"}, {190, "C10"}, {124, "C12"},
                                                {171, "C12"}, {172, "C12"}, {189, "C12"}};
  for (auto [id, item] : models) {
    auto it = scenes.find(id);
    if (it == scenes.end()) continue;
    std::vector<std::string> problems;
    room::CheckRoomModel(id, it->second, problems);
    for (const std::string& p : problems) r.Fail(item, p);
  }
}

}  // namespace assetgen::check
