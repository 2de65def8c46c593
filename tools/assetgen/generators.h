// The generator's parts, each in its own folder, called by the driver (main.cpp):
// room/ builds the room's models, clips/ writes the wave clips, guidebook/ the viewer's
// help pages. Each returns false with a message in error when it cannot finish.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/xfile/x_scene.h"

namespace assetgen {

struct GeneratedModel {
  int          id = 0;            // resource id, written as resources/xfile/NNNN.x
  bool         textFormat = false;  // text .x ("xof 0302txt 0064") or binary
  xfile::Scene scene;
};

// The robot, clock, scales, station, table, computer and penny models.
void BuildRoomModels(std::vector<GeneratedModel>& out);

// The wave clips under outDir/play/waveform/, and outDir/clips.tsv.
bool GenerateClips(const std::filesystem::path& outDir, std::string& error);

// The viewer's help pages under outDir/play/guidebook/.
bool GenerateGuidebook(const std::filesystem::path& outDir, std::string& error);

}  // namespace assetgen
