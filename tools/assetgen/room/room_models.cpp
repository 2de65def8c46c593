#include "tools/assetgen/generators.h"
#include "tools/assetgen/room/room_models.h"

namespace assetgen {

void BuildRoomModels(std::vector<GeneratedModel>& out) {
  using namespace room;
  // The three posed models are text files (the tutor reads their frames by name); the
  // others binary, as every loaded-with-a-scale model is.
  out.push_back({IDX_STATION, false, BuildStation()});
  out.push_back({IDX_ROBOT, true, BuildRobot()});
  out.push_back({IDX_COMPUTER, false, BuildComputer()});
  out.push_back({IDX_TABLE, false, BuildTable()});
  out.push_back({IDX_CLOCK, true, BuildClock()});
  out.push_back({IDX_PENNY, false, BuildPenny()});
  out.push_back({IDX_SCALES, true, BuildScales()});
}

}  // namespace assetgen
