// Rig checks of the room's jointed models and furniture (robot, clock, scales, station,
// table, computer, penny): the room's own model checker, run on the files as read back.
#include "platform/res/content_ids.h"
#include "tools/assetgen/check/check_models.h"
#include "tools/assetgen/check/check_report.h"
#include "tools/assetgen/room/room_check.h"

namespace assetgen::check {

void CheckRoomRigs(const std::map<int, xfile::Scene>& scenes, Report& r) {
  const std::pair<int, const char*> models[] = {{IDX_ROBOT, "C8"},    {IDX_CLOCK, "C9"},    {IDX_SCALES, "C10"},
                                                {IDX_STATION, "C12"}, {IDX_COMPUTER, "C12"}, {IDX_TABLE, "C12"},
                                                {IDX_PENNY, "C12"}};
  for (auto [id, item] : models) {
    auto it = scenes.find(id);
    if (it == scenes.end()) continue;
    std::vector<std::string> problems;
    room::CheckRoomModel(id, it->second, problems);
    for (const std::string& p : problems) r.Fail(item, p);
  }
}

}  // namespace assetgen::check
