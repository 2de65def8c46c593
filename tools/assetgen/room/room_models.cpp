#include "tools/assetgen/generators.h"
#include "tools/assetgen/room/room_models.h"

namespace assetgen {

void BuildRoomModels(std::vector<GeneratedModel>& out) {
  using namespace room;
  // The three posed models are text files (the tutor reads their frames by name); the
  // others binary, as every loaded-with-a-scale model is.
  out.push_back({STATION_ID, false, BuildStation()});
  out.push_back({ROBOT_ID, true, BuildRobot()});
  out.push_back({COMPUTER_ID, false, BuildComputer()});
  out.push_back({TABLE_ID, false, BuildTable()});
  out.push_back({CLOCK_ID, true, BuildClock()});
  out.push_back({PENNY_ID, false, BuildPenny()});
  out.push_back({SCALES_ID, true, BuildScales()});
}

}  // namespace assetgen
