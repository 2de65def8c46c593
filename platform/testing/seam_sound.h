// The test seam's sound side: the mounted volumes the disc finder sees, buffer loss,
// what the mixer did, and the clips played (from the "wave" trace lines).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IDirectSoundBuffer;

namespace seam {

// Volumes as (label, mount folder); replaces the machine's until ResetSound.
void SetMountedVolumes(const std::vector<std::pair<std::string, std::string>>& volumes);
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
