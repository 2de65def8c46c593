// The wave reader and the channels over well-formed and broken files.
#include <gtest/gtest.h>

#include "platform/testing/seam.h"
#include "platform/testing/seam_sound.h"
#include "sumroom/shell/sound_engine.h"
#include "tests/sound/wave_files.h"

using namespace wavetest;
namespace fs = std::filesystem;

namespace {

// Builds RIFF files in memory, writes them to a folder made for the test and loads them, either
// through the clip channel or straight into a CWaveReader. Each test starts from reset seams and a
// newly created sound device, and ends with the sound shut down and the folder removed. The
// channel tests share the global channel state, so one load must replace what the previous one
// left there.
class WaveReader : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    // A failed assertion here makes gtest skip the test body, so no case runs without a device.
    ASSERT_EQ(CreateSoundDevice(nullptr), 1);
    dir_ = FreshDir("reader");
  }
  void TearDown() override {
    ShutdownSound();
    fs::remove_all(dir_);
  }
  // Write truncates, so the loops can reuse one name and each case replaces the file of the case
  // before it.
  std::string File(const std::string& name, const Bytes& bytes) {
    Write(dir_ / name, bytes);
    return (dir_ / name).string();
  }
  fs::path dir_;
};

// The name goes into SCOPED_TRACE, which tells the rows apart when a check in the loop fails.
struct GoodCase {
  const char* name;
  Bytes       bytes;
  uint32_t    ms;  // playing time
};

TEST_F(WaveReader, GoodFilesLoadAndPlayForTheirExactLength) {
  Bytes oddData = Samples(11025, 1, 8, 22050);  // 11025 bytes: an odd chunk with its pad byte
  // Playing time is frames over rate: 2205 frames at 22050 Hz give 100 ms, and the 11025 one-byte
  // mono frames give 500 ms.
  const GoodCase cases[] = {
      {"mono 11025 16-bit", Pcm(1, 11025, 16, 300), 300},
      {"mono 22050 16-bit", Pcm(1, 22050, 16, 500), 500},
      {"mono 44100 16-bit", Pcm(1, 44100, 16, 200), 200},
      {"stereo 11025 16-bit", Pcm(2, 11025, 16, 400), 400},
      {"stereo 22050 16-bit", Pcm(2, 22050, 16, 250), 250},
      {"stereo 44100 16-bit", Pcm(2, 44100, 16, 120), 120},
      {"mono 22050 8-bit, odd data", Riff({{"fmt ", Fmt(1, 1, 22050, 8)}, {"data", oddData}}), 500},
      {"odd chunk before fmt", Riff({{"junk", Bytes{1, 2, 3}}, {"fmt ", Fmt(1, 1, 22050, 16)},
                                     {"data", Samples(2205, 1, 16, 22050)}}), 100},
      {"LIST before fmt", Riff({{"LIST", Bytes{'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 2, 0, 0, 0, 'x', 0}},
                                {"fmt ", Fmt(1, 2, 22050, 16)}, {"data", Samples(4410, 2, 16, 22050)}}), 200},
      {"fmt of 18 bytes", Riff({{"fmt ", Fmt(1, 1, 22050, 16, 2)}, {"data", Samples(6615, 1, 16, 22050)}}), 300},
      {"data before fmt", Riff({{"data", Samples(2205, 1, 16, 22050)}, {"fmt ", Fmt(1, 1, 22050, 16)}}), 100},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    seam::UseVirtualClock(1000);
    std::string path = File("good.wav", c.bytes);
    ASSERT_EQ(LoadSoundChannel(path.c_str(), SND_CHANNEL_CLIP), 1);
    // A 16-byte fmt chunk has no cbSize field, so the reader must supply the 0 itself; the 18-byte
    // case carries it in the file.
    EXPECT_EQ(g_waveReader->m_format->cbSize, 0);
    EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
    ASSERT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), S_OK);
    EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 1);
    // The end is bracketed to within a millisecond: a 300 ms clip must still play at 299 ms and be
    // over at 301 ms.
    seam::AdvanceMs(c.ms - 1);
    EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 1);
    seam::AdvanceMs(2);
    EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
  }
}

TEST_F(WaveReader, BrokenFilesFailWithoutLeavingAnythingPlayable) {
  Bytes data = Samples(2205, 1, 16, 22050);
  Bytes cut = Riff({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", data}});
  // Both size fields keep their old values here, so the RIFF size and the data size each promise
  // 500 bytes more than the file has.
  cut.resize(cut.size() - 500);  // the data chunk ends early (and the RIFF chunk with it)
  Bytes cutInner = Riff({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", data}});
  cutInner.resize(cutInner.size() - 500);
  // The file is now 3954 bytes, so the RIFF size becomes 3946 (0x0F6A), stored low byte first as
  // 6A 0F. The two upper bytes are already zero. The data chunk still claims 4410 bytes with 3910
  // left.
  cutInner[4] = static_cast<uint8_t>((cutInner.size() - 8) & 0xff);  // RIFF size honest, data size not
  cutInner[5] = static_cast<uint8_t>((cutInner.size() - 8) >> 8);
  Bytes shortFmt = Fmt(1, 1, 22050, 16);
  // Fourteen bytes end just before the bits-per-sample field.
  shortFmt.resize(14);
  // Twelve bytes, as long as a RIFF header with its form, so the content and not the length must
  // cause the refusal.
  Bytes garbage{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
  struct BadCase {
    const char* name;
    Bytes       bytes;
  };
  // The oversized fmt claim is close to 2^32: added in 32 bits to the chunk's body offset of 20,
  // 0xFFFFFFF0 wraps round to 4.
  const BadCase cases[] = {
      {"empty file", {}},
      {"not RIFF", garbage},
      {"RIFF of another form", Riff({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", data}}, "AVI ")},
      {"non-PCM tag", Riff({{"fmt ", Fmt(2, 1, 22050, 16, 4)}, {"data", data}})},
      {"float tag", Riff({{"fmt ", Fmt(3, 1, 22050, 32)}, {"data", data}})},
      {"fmt of 14 bytes", Riff({{"fmt ", shortFmt}, {"data", data}})},
      {"no fmt", Riff({{"data", data}})},
      {"no data", Riff({{"fmt ", Fmt(1, 1, 22050, 16)}})},
      {"data of 2 bytes", Riff({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", Bytes{0, 0}}})},
      {"truncated data chunk", cut},
      {"truncated data, honest RIFF size", cutInner},
      {"data size over the file", Riff({{"fmt ", Fmt(1, 1, 22050, 16)}, {"data", data, 0x0FFFFFF0u}})},
      {"fmt size over the file", Riff({{"fmt ", Fmt(1, 1, 22050, 16), 0xFFFFFFF0u}, {"data", data}})},
      {"zero channels", Riff({{"fmt ", Fmt(1, 0, 22050, 16)}, {"data", data}})},
      {"rate of 0", Riff({{"fmt ", Fmt(1, 1, 0, 16)}, {"data", data}})},
      {"24-bit", Riff({{"fmt ", Fmt(1, 1, 22050, 24)}, {"data", data}})},
  };
  // A good clip first, so that every failure must also take it away.
  std::string good = File("good.wav", Pcm(1, 22050, 16, 500));
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloaded for each case, since the failure before it must have emptied the channel.
    ASSERT_EQ(LoadSoundChannel(good.c_str(), SND_CHANNEL_CLIP), 1);
    std::string path = File("bad.wav", c.bytes);
    EXPECT_EQ(LoadSoundChannel(path.c_str(), SND_CHANNEL_CLIP), 0);
    EXPECT_EQ(g_soundChannels[SND_CHANNEL_CLIP], nullptr);
    EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
    EXPECT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), E_FAIL);
  }
  EXPECT_EQ(LoadSoundChannel((dir_ / "missing.wav").c_str(), SND_CHANNEL_CLIP), 0);
  // The path exists, so a check for existence alone would not refuse it.
  EXPECT_EQ(LoadSoundChannel(dir_.c_str(), SND_CHANNEL_CLIP), 0);  // a folder
}

TEST_F(WaveReader, ReadsTheSampleBytesExactlyAndAgainAfterReset) {
  Bytes data = Samples(20000, 2, 16, 22050);  // 80000 bytes: many I/O buffers
  // The nine-byte LIST chunk is odd, so its pad byte must be skipped to find fmt.
  std::string path = File("long.wav", Riff({{"LIST", Bytes(9, 7)}, {"fmt ", Fmt(1, 2, 22050, 16)}, {"data", data}}));
  CWaveReader reader;
  ASSERT_EQ(reader.Open(path.c_str()), S_OK);
  ASSERT_EQ(reader.m_dataChunk.cksize, data.size());
  for (int pass = 0; pass < 2; ++pass) {
    // Filled afresh for each pass, so bytes from the first cannot make the second succeed; the ten
    // spare bytes show whether anything was written past the data.
    Bytes got(data.size() + 10, 0xEE);
    UINT n1 = 0, n2 = 0;
    // 1001 is no multiple of the four-byte frame, so the next read has to resume in the middle of
    // a sample.
    ASSERT_EQ(reader.Read(1001, got.data(), &n1), S_OK);
    // Asks for more than the 78999 bytes left: the read must still return S_OK and report the
    // shorter count.
    ASSERT_EQ(reader.Read(static_cast<UINT>(data.size() + 10), got.data() + n1, &n2), S_OK);
    EXPECT_EQ(n1 + n2, data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), got.begin()));
    EXPECT_EQ(got[data.size()], 0xEE);
    ASSERT_EQ(reader.Reset(), S_OK);
  }
}

}  // namespace
