// Sample-level work of the clip generator: the canonical wave file, reading espeak-ng's
// output, the speech clean-up (trim, pad, fade, normalise) and the synthesised effects.
// Used by clips.cpp and by the clip tests.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

inline constexpr int kClipRate = 22050;  // mono, 16-bit

using Samples = std::vector<int16_t>;

// RIFF "WAVE", a 16-byte PCM "fmt " chunk (mono, 22050 Hz, 16 bits), then "data": 44 bytes + data.
std::vector<uint8_t> EncodeClipWave(std::span<const int16_t> samples);
// The samples of a 16-bit PCM mono wave file at 22050 Hz (espeak-ng's output); nullopt for
// anything else, a chunk cut short included.
std::optional<Samples> DecodeMonoWave(std::span<const uint8_t> bytes);

// Trims silence below -45 dBFS, adds 30 ms of silence at each end and 10 ms fades,
// and normalises peaks to -3 dBFS. Empty when nothing is above the threshold.
Samples CleanSpeech(std::span<const int16_t> raw);

// The named effect ("chime", "chime_fifth", "buzz", "whoosh", "clack", "door_slide",
// "door_thump", "space_pad"); nullopt for an unknown name.
std::optional<Samples> SynthesiseEffect(std::string_view name);

inline int LengthMs(size_t samples) { return static_cast<int>((samples * 1000 + kClipRate / 2) / kClipRate); }

}  // namespace assetgen
