// The clip generator: effects, speech clean-up, the wave format, and a whole run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/testing/seam.h"
#include "sumroom/shell/sound_clips.h"
#include "sumroom/shell/sound_engine.h"
#include "tools/assetgen/clips/clip_audio.h"
#include "tools/assetgen/common/files.h"
#include "tools/assetgen/data/clips_table.h"
#include "tools/assetgen/generators.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Checks the clip generator from single sounds up to a full run. Effects and cleaned speech are
// judged on their samples by length, level and padding, and the wave encoder by its bytes and by
// decoding them again. The clip table is compared with the names the tutor builds for the same
// ids. The last test generates all clips twice, compares the two results, then plays each file
// through the tutor's sound engine and checks under the virtual clock that it ends when the
// generator's list says.
double RmsDbfs(const Samples& s) {
  double sum = 0;
  for (int16_t v : s) sum += double(v) * v;
  // Silence gives minus infinity and so fails any lower bound on the level.
  return 20 * std::log10(std::sqrt(sum / double(s.size())) / 32767.0);
}

TEST(ClipAudio, EffectsHaveTheirLengthsAndAreHeard) {
  struct Case {
    const char* name;
    int         ms;
  };
  const Case cases[] = {{"chime", 350},  {"chime_fifth", 350}, {"buzz", 250},       {"whoosh", 900},
                        {"clack", 300},  {"door_slide", 900},  {"door_thump", 600}, {"space_pad", 8000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = SynthesiseEffect(c.name);
    // An unknown name gives an empty result, so this is checked before the samples are used.
    ASSERT_TRUE(s);
    EXPECT_EQ(LengthMs(s->size()), c.ms);
    EXPECT_GT(RmsDbfs(*s), -40.0);
    EXPECT_LT(std::abs(int(s->front()) - int(s->back())), 328);  // within 1 % of full scale
  }
  auto pad = SynthesiseEffect("space_pad");
  // 8000 ms at 22050 samples a second are 176400 samples.
  EXPECT_EQ(pad->size(), 8u * 22050u);
  EXPECT_NEAR(RmsDbfs(*pad), -14.0, 0.1);
  EXPECT_FALSE(SynthesiseEffect("thunder"));
}

TEST(ClipAudio, SpeechIsTrimmedPaddedAndNormalised) {
  Samples raw(22050, 0);
  for (int i = 5000; i < 7205; ++i) raw[i] = int16_t(8000 * std::sin(i * 0.3));  // 100 ms of tone
  Samples out = CleanSpeech(raw);
  const size_t pad = 22050 * 30 / 1000;
  // The padding is 661 samples a side, so about 2205 + 1322 = 3527 are expected. The slack of 3
  // allows for tone samples near zero at the edges. A wrong size stops the test here, before the
  // loop indexes the padding.
  ASSERT_NEAR(double(out.size()), double(2205 + 2 * pad), 3);
  for (size_t i = 0; i < pad; ++i) {
    EXPECT_EQ(out[i], 0);
    EXPECT_EQ(out[out.size() - 1 - i], 0);
  }
  int peak = 0;
  for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
  // A peak 3 dB below full scale is about 23197, so the tone of 8000 is amplified.
  EXPECT_NEAR(peak, 32767 * std::pow(10.0, -3.0 / 20), 2);
  // A constant 100 lies near -50 dBFS, so nothing is left after trimming, and no padding is added
  // either.
  EXPECT_TRUE(CleanSpeech(Samples(1000, 100)).empty());  // all below -45 dBFS
}

TEST(ClipAudio, WaveFileIsTheCanonicalOne) {
  Samples s = {1, -2, 3};
  std::vector<uint8_t> b = EncodeClipWave(s);
  ASSERT_EQ(b.size(), 44u + 6u);
  const uint8_t header[] = {'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                            0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 6, 0, 0, 0};
  EXPECT_EQ(std::memcmp(b.data(), header, 44), 0);
  EXPECT_EQ(DecodeMonoWave(b), s);
  std::vector<uint8_t> stereo = b;
  // In a wave file this byte holds the channel count; two channels must be refused.
  stereo[22] = 2;
  EXPECT_FALSE(DecodeMonoWave(stereo));
  EXPECT_FALSE(DecodeMonoWave(std::vector<uint8_t>(b.begin(), b.begin() + 10)));
}

// The generator's table and the tutor's id lists name the same files.
TEST(ClipTable, MatchesTheTutorsLists) {
  std::map<std::string, int> perFolder;
  for (const ClipRow& row : kClipTable) {
    // Counted before the skip below, so clips without a name check still enter the totals.
    ++perFolder[row.folder];
    std::string folder = row.folder;
    if (folder == "custom" || row.id == SND_CLIP_DEFAULT || row.id == 874) continue;
    char name[SND_NAME_MAX], want[SND_NAME_MAX];
    if (folder == "general") GetGeneralClipName(row.id, name);
    if (folder == "test") GetTestClipName(row.id, name);
    if (folder == "help") GetHelpClipName(row.id, name);
    if (folder == "learn3") GetLearnClipName(row.id, name);
    // The file prefix differs from the folder in two cases: id 3 in learn3 becomes
    // waveform\learn3\learn0003.wav, and general uses gen.
    std::snprintf(want, sizeof want, "waveform\\%s\\%s%04d.wav", row.folder,
                  folder == "general" ? "gen" : folder == "learn3" ? "learn" : row.folder, row.id);
    EXPECT_STREQ(name, want);
  }
  // Comparing whole maps also fails on a folder that is not expected.
  EXPECT_EQ(perFolder, (std::map<std::string, int>{{"custom", 27}, {"general", SND_GENERAL_COUNT + 2},
                                                    {"help", SND_HELP_COUNT}, {"learn3", SND_LEARN_COUNT},
                                                    {"test", SND_TEST_COUNT}}));
}

// A file that cannot be opened reads as an empty string, which the size check in the playing loop
// then catches.
std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// One real run with espeak-ng; every file is checked and played by the tutor's engine.
TEST(GenerateClips, WritesEveryClipTheSameWayTwice) {
  // The process id keeps runs at the same time apart, and the removal clears leftovers under a
  // reused id.
  fs::path base = fs::temp_directory_path() / ("sumroom_clips_" + std::to_string(::getpid()));
  fs::remove_all(base);
  std::string error;
  ASSERT_TRUE(GenerateClips(base / "a", error)) << error;
  ASSERT_TRUE(GenerateClips(base / "b", error)) << error;

  std::map<std::string, int> actualMs;
  std::istringstream tsv(ReadAll(base / "a" / "clips.tsv"));
  std::string line;
  while (std::getline(tsv, line)) {
    // Lines starting with # are notes, not clips, so they are searched for warnings and left out
    // of the map.
    if (line.rfind("#", 0) == 0) {
      EXPECT_EQ(line.find("over its limit"), std::string::npos) << line;
      // Over its target a clip stretches the steps that play it, and the build warns.
      EXPECT_EQ(line.find("over its target"), std::string::npos) << line;
      continue;
    }
    std::vector<std::string> f;
    std::stringstream ls(line);
    for (std::string cell; std::getline(ls, cell, '\t');) f.push_back(cell);
    ASSERT_EQ(f.size(), 5u) << line;
    // The first column is the clip's path and the fifth its length in ms.
    actualMs[f[0]] = std::stoi(f[4]);
  }
  // Two rows with the same path would share one map entry and make the count fall short.
  EXPECT_EQ(actualMs.size(), std::size(kClipTable));
  EXPECT_EQ(ReadAll(base / "a" / "clips.tsv"), ReadAll(base / "b" / "clips.tsv"));

  seam::Reset();
  ASSERT_EQ(CreateSoundDevice(nullptr), 1);
  for (const auto& [path, ms] : actualMs) {
    SCOPED_TRACE(path);
    std::string bytes = ReadAll(base / "a" / path);
    // A header of 44 bytes and at least two samples; this also keeps the read at offset 40 in
    // bounds.
    ASSERT_GE(bytes.size(), 48u);
    EXPECT_EQ(bytes, ReadAll(base / "b" / path));
    uint32_t dataBytes = 0;
    std::memcpy(&dataBytes, bytes.data() + 40, 4);
    EXPECT_EQ(bytes.size(), 44u + dataBytes);
    EXPECT_EQ(dataBytes % 2, 0u);
    ASSERT_EQ(LoadSoundChannel((base / "a" / path).c_str(), SND_CHANNEL_CLIP), 1);
    ASSERT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), S_OK);
    // The end is bracketed to a millisecond on each side: a clip of 350 ms must still play at 349
    // and be silent at 351.
    seam::AdvanceMs(ms > 1 ? ms - 1 : 0);
    EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 1);
    seam::AdvanceMs(2);
    EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
  }
  ShutdownSound();
  for (int n = 0; n <= 20; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "play/waveform/general/gen%04d.wav", n);
    EXPECT_TRUE(actualMs.count(name)) << name;
  }
  EXPECT_LT(actualMs["play/waveform/general/gen0873.wav"], 800);
  EXPECT_EQ(actualMs["play/waveform/general/gen0874.wav"], 8000);
  fs::remove_all(base);
}

}  // namespace
