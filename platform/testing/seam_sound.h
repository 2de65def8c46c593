// The test seam's sound side: the mounted volumes the disc finder sees, buffer loss,
// what the mixer did, and the clips played (from the "wave" trace lines).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/volumes.h"

class IDirectSoundBuffer;

namespace seam {

// Volumes as (label, mount folder), all of them iso9660; replaces the machine's until
// ResetSound (or seam::Reset).
void SetMountedVolumes(const std::vector<std::pair<std::string, std::string>>& volumes);
// The same with each volume's file-system type given.
void SetMountedVolumesWithTypes(std::vector<platform::MountedVolume> volumes);
// The machine's volumes again.
void ResetSound();

void LoseSoundBuffers();
uint64_t MixedFrames(IDirectSoundBuffer* buffer);
uint64_t SoundOutputFrames();
uint32_t SoundCallbackFrames();
std::string SoundDriver();
// The loudest output sample the mixer wrote since the last call.
int TakeSoundOutputPeak();

// "wave" trace lines since seam::Reset that start with "play " / "open ", without that word.
std::vector<std::string> WavesPlayed();
std::vector<std::string> WavesOpened();

}  // namespace seam
