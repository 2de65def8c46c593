/*
 * Gives tests control of mounted volumes and buffer loss, and reads the mixer's counters, by
 * passing calls to the layer's hooks. The played and opened clips come instead from the captured
 * trace, so they cover the time since the last seam::Reset.
 */
#include "platform/testing/seam_sound.h"

#include "platform/sound/sound_hooks.h"
#include "platform/testing/seam.h"
#include "platform/win32/volumes.h"

namespace seam {
namespace {
std::vector<std::string> waveLines(const std::string& word) {
  std::vector<std::string> out;
  for (const std::string& line : TraceOf("wave"))
    if (line.rfind(word + " ", 0) == 0) out.push_back(line.substr(word.size() + 1));
  return out;
}
}  // namespace

void SetMountedVolumes(const std::vector<std::pair<std::string, std::string>>& volumes) {
  std::vector<platform::MountedVolume> list;
  for (const auto& [label, folder] : volumes) list.push_back({label, folder, "iso9660"});
  platform::hooks::SetMountedVolumes(std::move(list));
}

void SetMountedVolumesWithTypes(std::vector<platform::MountedVolume> volumes) {
  platform::hooks::SetMountedVolumes(std::move(volumes));
}

// No value brings back the machine's own volumes; an empty list would instead replace them with
// none.
void ResetSound() { platform::hooks::SetMountedVolumes(std::nullopt); }

void LoseSoundBuffers() { platform::sound::hooks::LoseAllBuffers(); }
uint64_t MixedFrames(IDirectSoundBuffer* buffer) { return platform::sound::hooks::MixedFrames(buffer); }
uint64_t SoundOutputFrames() { return platform::sound::hooks::OutputFrames(); }
uint32_t SoundCallbackFrames() { return platform::sound::hooks::CallbackFrames(); }
int TakeSoundOutputPeak() { return platform::sound::hooks::TakeOutputPeak(); }
std::string SoundDriver() { return platform::sound::hooks::DriverName(); }

std::vector<std::string> WavesPlayed() { return waveLines("play"); }
std::vector<std::string> WavesOpened() { return waveLines("open"); }

}  // namespace seam
