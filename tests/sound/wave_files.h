// Wave files built byte by byte for the sound tests: good and deliberately broken ones.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace wavetest {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}

struct Chunk {
  Chunk(std::string i, Bytes b, std::optional<uint32_t> claimed = std::nullopt)
      : id(std::move(i)), body(std::move(b)), claimedSize(claimed) {}
  std::string             id;
  Bytes                   body;
  std::optional<uint32_t> claimedSize;  // a size field that lies
};

inline Bytes Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t extraBytes = 0) {
  Bytes b;
  uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  for (size_t i = 0; i < extraBytes; ++i) b.push_back(0);
  return b;
}

// A 440 Hz tone of frames frames.
inline Bytes Samples(uint32_t frames, uint16_t channels, uint16_t bits, uint32_t rate) {
  Bytes b;
  for (uint32_t f = 0; f < frames; ++f) {
    double s = std::sin(2 * 3.14159265358979 * 440.0 * f / rate) * 0.5;
    for (uint16_t c = 0; c < channels; ++c) {
      if (bits == 8)
        b.push_back(static_cast<uint8_t>(128 + s * 127));
      else
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
    }
  }
  return b;
}

// A RIFF file of the chunks, each padded to an even size.
inline Bytes Riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE",
                  std::optional<uint32_t> claimedRiffSize = std::nullopt) {
  Bytes inner(form.begin(), form.end());
  for (const Chunk& c : chunks) {
    inner.insert(inner.end(), c.id.begin(), c.id.end());
    Put32(inner, c.claimedSize.value_or(static_cast<uint32_t>(c.body.size())));
    inner.insert(inner.end(), c.body.begin(), c.body.end());
    if (c.body.size() & 1) inner.push_back(0);
  }
  Bytes out{'R', 'I', 'F', 'F'};
  Put32(out, claimedRiffSize.value_or(static_cast<uint32_t>(inner.size())));
  out.insert(out.end(), inner.begin(), inner.end());
  return out;
}

// The usual file: PCM "fmt " then "data", duration ms at rate.
inline Bytes Pcm(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t ms) {
  uint32_t frames = rate * ms / 1000;
  return Riff({{"fmt ", Fmt(1, channels, rate, bits)}, {"data", Samples(frames, channels, bits, rate)}});
}

inline void Write(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh empty folder under the temporary folder.
inline std::filesystem::path FreshDir(const std::string& name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sumroom_sound_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace wavetest
