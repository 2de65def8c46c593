// Wave encoding, speech clean-up and effect synthesis (clip_audio.h).
#include "tools/assetgen/clips/clip_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace assetgen {
namespace {

// Turns sample data into wave bytes and back, trims recorded speech, and computes the named
// effects from formulas. Effects and speech are worked on as doubles with full scale at 1.0, and
// fromDoubles converts them to 16 bits as the last step. EncodeClipWave writes the one format that
// DecodeMonoWave accepts: mono, 16 bits, at kClipRate. No state is kept between calls; each
// noise-based effect makes its own Noise, so the order of calls does not change the result.
constexpr double kPi = 3.14159265358979323846;

// Writes the low byte first and drops anything above 16 bits; put32 relies on this order and sends
// its low half first.
void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void putTag(std::vector<uint8_t>& b, std::string_view tag) {
  for (char c : tag) b.push_back(static_cast<uint8_t>(c));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}
// Neither reader checks bounds, so the caller must know that the two or four bytes exist.
uint32_t get16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t get32(std::span<const uint8_t> b, size_t at) { return get16(b, at) | (get16(b, at + 2) << 16); }

// Clamping comes before the conversion, so a value beyond full scale becomes 32767 or -32767
// instead of wrapping round.
int16_t toSample(double v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)); }

Samples fromDoubles(const std::vector<double>& v) {
  Samples out(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = toSample(v[i]);
  return out;
}

size_t samplesOf(double ms) { return static_cast<size_t>(std::lround(ms * kClipRate / 1000.0)); }

// Linear fades of ms at both ends.
void fade(std::vector<double>& v, double ms) {
  // Limited to half the length so that the two ramps never overlap in a short clip. With n = 4 the
  // gains are 0, 0.25, 0.5 and 0.75, so the outermost samples become 0.
  size_t n = std::min(samplesOf(ms), v.size() / 2);
  for (size_t i = 0; i < n; ++i) {
    double g = static_cast<double>(i) / static_cast<double>(n);
    v[i] *= g;
    v[v.size() - 1 - i] *= g;
  }
}

// A fixed-seed noise source, so that every run writes the same bytes.
struct Noise {
  uint32_t state = 0x9E3779B9u;
  double next() {
    // The unsigned product wraps modulo 2^32, which the generator relies on. The upper 24 bits are
    // then scaled to the range from -1 up to, but not including, 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
  }
};

// Decaying sine tones one after another.
std::vector<double> notes(std::initializer_list<double> freqs, double noteMs, double level) {
  std::vector<double> v;
  for (double f : freqs) {
    size_t n = samplesOf(noteMs);
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kClipRate;
      // The second factor ramps up from 0 over the first 2.5 ms, so each note starts without a
      // click, while the exponential lets it die away.
      double env = std::exp(-t * 9.0) * std::min(1.0, t * 400.0);
      v.push_back(level * env * (std::sin(2 * kPi * f * t) + 0.25 * std::sin(4 * kPi * f * t)));
    }
  }
  return v;
}

std::vector<double> buzz() {
  std::vector<double> v;
  for (int b = 0; b < 2; ++b) {
    size_t n = samplesOf(100);
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kClipRate;
      double s = std::sin(2 * kPi * 110 * t);
      // tanh flattens the sine towards a square wave, which gives the harsh tone. The last factor
      // falls below 1 in the final 5 ms, so the burst ends near zero. With the gap the whole lasts
      // 250 ms.
      v.push_back(0.45 * std::tanh(4 * s) * std::min(1.0, (0.1 - t) * 200.0));
    }
    if (b == 0) v.insert(v.end(), samplesOf(50), 0.0);
  }
  return v;
}

// Noise through a one-pole low-pass whose cut-off follows cutoff(t), shaped by env(t).
template <class Cutoff, class Env>
std::vector<double> filteredNoise(double ms, Cutoff cutoff, Env env) {
  Noise noise;
  size_t n = samplesOf(ms);
  std::vector<double> v(n);
  double y = 0;
  for (size_t i = 0; i < n; ++i) {
    // Here t is the fraction of the clip from 0 to 1 and not seconds, so cutoff and env keep their
    // shape when ms changes.
    double t = static_cast<double>(i) / static_cast<double>(n);
    double a = 1.0 - std::exp(-2 * kPi * cutoff(t) / kClipRate);
    // y carries the filter state from sample to sample; a larger a, from a higher cut-off, follows
    // the noise more closely.
    y += a * (noise.next() - y);
    v[i] = y * env(t);
  }
  return v;
}

void normalise(std::vector<double>& v, double peak) {
  double m = 0;
  for (double s : v) m = std::max(m, std::fabs(s));
  // Silence has no peak to scale, and the test avoids a division by zero.
  if (m > 0)
    for (double& s : v) s *= peak / m;
}

std::vector<double> whoosh() {
  // The cut-off climbs from 300 Hz through 1050 Hz at the middle to nearly 3300 Hz, while the
  // loudness rises and falls in half a sine.
  auto v = filteredNoise(900, [](double t) { return 300 + 3000 * t * t; }, [](double t) { return std::sin(kPi * t); });
  normalise(v, 0.5);
  return v;
}

std::vector<double> clack() {
  size_t n = samplesOf(300);
  Noise noise;
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kClipRate;
    // The noise decays three times as fast as the two tones: after 25 ms the tones are at 0.37 of
    // their start and the noise at 0.05.
    v[i] = std::exp(-t * 40) * (0.6 * std::sin(2 * kPi * 820 * t) + 0.3 * std::sin(2 * kPi * 1370 * t)) +
           std::exp(-t * 120) * 0.3 * noise.next();
  }
  normalise(v, 0.6);
  return v;
}

std::vector<double> doorSlide() {
  auto v = filteredNoise(900, [](double t) { return 900 - 400 * t; },
                         [](double t) { return std::min({1.0, t * 8, (1 - t) * 5}); });
  // The hum is added outside the noise's envelope, so it is present from end to end; the fade in
  // SynthesiseEffect brings its ends to zero.
  for (size_t i = 0; i < v.size(); ++i) v[i] += 0.05 * std::sin(2 * kPi * 120 * static_cast<double>(i) / kClipRate);
  normalise(v, 0.5);
  return v;
}

std::vector<double> doorThump() {
  size_t n = samplesOf(600);
  Noise noise;
  std::vector<double> v(n);
  double y = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kClipRate;
    // The step of 0.2 is a fixed low-pass per sample, so the sound of this noise depends on
    // kClipRate.
    y += 0.2 * (noise.next() - y);
    v[i] = std::exp(-t * 14) * std::sin(2 * kPi * 62 * t) + 0.25 * std::exp(-t * 5) * y;
  }
  normalise(v, 0.7);
  return v;
}

// Exactly 8 s; every partial and the swell have whole numbers of periods in 8 s, so the
// loop joins without a click; the swell is lowest at the join. RMS at -14 dBFS.
std::vector<double> spacePad() {
  const size_t n = 8 * kClipRate;
  struct Partial { double hz; double amp; };
  // A new frequency must be a multiple of 0.125 Hz to keep the loop whole: 164.875 * 8 = 1319
  // periods.
  const Partial partials[] = {{55.0, 1.0}, {82.5, 0.6}, {110.0, 0.5}, {164.875, 0.3}, {220.125, 0.15}};
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kClipRate;
    double s = 0;
    for (const Partial& p : partials) s += p.amp * std::sin(2 * kPi * p.hz * t);
    // Quiet at the join, full in the middle of the 8 s.
    double swell = 0.6 - 0.4 * std::cos(2 * kPi * 0.125 * t) + 0.1 * std::sin(2 * kPi * 0.25 * t);
    v[i] = s * swell;
  }
  double sum = 0;
  for (double s : v) sum += s * s;
  double rms = std::sqrt(sum / static_cast<double>(n));
  double want = std::pow(10.0, -14.0 / 20.0);
  for (double& s : v) s *= want / rms;
  return v;
}

}  // namespace

std::vector<uint8_t> EncodeClipWave(std::span<const int16_t> samples) {
  std::vector<uint8_t> b;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  b.reserve(44 + dataBytes);
  putTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 36 and not 44. For 100 samples it
  // is 236 and the file has 244 bytes.
  put32(b, 36 + dataBytes);
  putTag(b, "WAVEfmt ");
  put32(b, 16);
  put16(b, 1);
  put16(b, 1);
  put32(b, kClipRate);
  put32(b, kClipRate * 2);
  put16(b, 2);
  put16(b, 16);
  putTag(b, "data");
  put32(b, dataBytes);
  for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
  return b;
}

std::optional<Samples> DecodeMonoWave(std::span<const uint8_t> b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return std::nullopt;
  size_t at = 12;
  bool formatOk = false;
  // The condition leaves room for a chunk's tag and size, and so keeps the subtraction from
  // b.size() below from wrapping.
  while (at + 8 <= b.size()) {
    uint32_t size = get32(b, at + 4);
    size_t body = at + 8;
    // A chunk cut short means a file still being written or damaged: refuse it.
    if (size > b.size() - body) return std::nullopt;
    size_t avail = size;
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      if (avail < 16) return std::nullopt;
      formatOk = get16(b, body) == 1 && get16(b, body + 2) == 1 && get32(b, body + 4) == kClipRate && get16(b, body + 14) == 16;
      if (!formatOk) return std::nullopt;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      // The format must come before the data, since samples of an unchecked format could not be
      // read correctly.
      if (!formatOk) return std::nullopt;
      // An odd last byte is dropped, as it is not a whole sample.
      Samples s(avail / 2);
      for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(get16(b, body + 2 * i));
      return s;
    }
    // Chunks are padded to an even length that their size does not count: a body at 20 with size 5
    // puts the next chunk at 26.
    at = body + avail + (avail & 1);
  }
  return std::nullopt;
}

Samples CleanSpeech(std::span<const int16_t> raw) {
  // 45 dB below full scale is about 184.3, so a sample counts as speech from a magnitude of 185.
  const double threshold = 32767.0 * std::pow(10.0, -45.0 / 20.0);
  size_t first = raw.size(), last = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (std::abs(static_cast<int>(raw[i])) > threshold) {
      first = std::min(first, i);
      last = i;
    }
  }
  // A silent recording leaves first at raw.size(). The second test is needed for an empty input,
  // where first and last are both 0.
  if (first > last || first == raw.size()) return {};
  std::vector<double> v(raw.begin() + static_cast<std::ptrdiff_t>(first), raw.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  for (double& s : v) s /= 32767.0;
  // Fading comes before normalise so that the peak is measured on the faded speech and ends at -3
  // dB, about 0.71. The silence is added last, where the faded ends already meet it at zero.
  fade(v, 10);
  normalise(v, std::pow(10.0, -3.0 / 20.0));
  std::vector<double> padded(samplesOf(30), 0.0);
  padded.insert(padded.end(), v.begin(), v.end());
  padded.insert(padded.end(), samplesOf(30), 0.0);
  return fromDoubles(padded);
}

// Names must match exactly; an unknown one gives nullopt. The pad returns before the common fade,
// which would put a dip at its loop join.
std::optional<Samples> SynthesiseEffect(std::string_view name) {
  std::vector<double> v;
  if (name == "chime") v = notes({880.0, 660.0}, 175, 0.45);
  else if (name == "chime_fifth") v = notes({1320.0, 990.0}, 175, 0.45);
  else if (name == "buzz") v = buzz();
  else if (name == "whoosh") v = whoosh();
  else if (name == "clack") v = clack();
  else if (name == "door_slide") v = doorSlide();
  else if (name == "door_thump") v = doorThump();
  else if (name == "space_pad") return fromDoubles(spacePad());
  else return std::nullopt;
  fade(v, 10);
  return fromDoubles(v);
}

}  // namespace assetgen
