// The device set-up, the two channels' play/stop/status, buffer loss and the mixer.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/sound/dsound.h"
#include "platform/testing/seam.h"
#include "platform/testing/seam_sound.h"
#include "sumroom/shell/sound_engine.h"
#include "tests/sound/wave_files.h"

using namespace wavetest;
namespace fs = std::filesystem;

namespace {

// Exercises the sound engine below the level of clip names: device creation, then loading a file
// into a channel, playing, polling and stopping it. Tests create the device themselves, since one
// of them makes its creation fail, and TearDown shuts it down before the wave files are deleted.
// Time is the seam's virtual clock, moved by hand, except in the last test, which runs in real
// time against the mixer. Device errors and lost buffers are injected through the seam by call
// name. Most timing rests on half_, a 500 ms mono file.
class SoundEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    seam::Reset();
    dir_ = FreshDir("engine");
    half_ = File("half.wav", Pcm(1, 22050, 16, 500));
  }
  void TearDown() override {
    ShutdownSound();
    fs::remove_all(dir_);
  }
  std::string File(const std::string& name, const Bytes& bytes) {
    Write(dir_ / name, bytes);
    return (dir_ / name).string();
  }
  fs::path    dir_;
  std::string half_;
};

TEST_F(SoundEngine, DeviceSetUpResults) {
  struct Case {
    const char* failing;
    int         result;
  };
  // The result tells which step failed: 2 to 5 in the order the steps run, and 1 for success.
  const Case cases[] = {
      {"DirectSoundCreate", 2},
      {"IDirectSound::SetCooperativeLevel", 3},
      {"IDirectSound::CreateSoundBuffer", 4},
      {"IDirectSoundBuffer::SetFormat", 5},
      {nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing ? c.failing : "none");
    // An injected failure is used up by its row. If the first were still in force, the second row
    // would return 2 instead of 3.
    if (c.failing) seam::FailCall(c.failing, DSERR_GENERIC);
    EXPECT_EQ(CreateSoundDevice(nullptr), c.result);
    // Only a failed DirectSoundCreate leaves no device object. After a later failure it still
    // exists, so ShutdownSound is needed there too.
    EXPECT_EQ(g_directSound != nullptr, c.result != 2);
    EXPECT_EQ(ShutdownSound(), 0);
    EXPECT_EQ(g_directSound, nullptr);
  }
}

TEST_F(SoundEngine, HalfSecondClipPlaysForHalfASecondOfLayerTime) {
  ASSERT_EQ(CreateSoundDevice(nullptr), 1);
  ASSERT_EQ(LoadSoundChannel(half_.c_str(), SND_CHANNEL_CLIP), 1);
  ASSERT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), S_OK);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 1);
  // The checks stand on both sides of the 500 ms end: still playing at 499, stopped at 501.
  seam::AdvanceMs(499);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 1);
  seam::AdvanceMs(2);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
  // It stays in the channel, stopped and rewound: another Play runs it whole again.
  ASSERT_NE(g_soundChannels[SND_CHANNEL_CLIP], nullptr);
  // If the position had stayed at the end, this second run could not last another 499 ms.
  ASSERT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), S_OK);
  seam::AdvanceMs(499);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 1);
  EXPECT_EQ(seam::WavesPlayed(), (std::vector<std::string>{"0 " + half_, "0 " + half_}));
}

TEST_F(SoundEngine, LoopPlaysUntilStopped) {
  ASSERT_EQ(CreateSoundDevice(nullptr), 1);
  ASSERT_EQ(LoadSoundChannel(half_.c_str(), SND_CHANNEL_LOOP), 1);
  ASSERT_EQ(PlaySoundChannel(1, SND_CHANNEL_LOOP), S_OK);
  // Ten seconds is twenty rounds of the half-second file.
  seam::AdvanceMs(10'000);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_LOOP), 1);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
  StopSoundChannel(1, SND_CHANNEL_LOOP);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_LOOP), 0);
  EXPECT_EQ(seam::WavesPlayed(), std::vector<std::string>{"1 " + half_ + " loop"});
}

TEST_F(SoundEngine, StopWithoutRewindContinuesAndWithRewindStartsOver) {
  ASSERT_EQ(CreateSoundDevice(nullptr), 1);
  ASSERT_EQ(LoadSoundChannel(half_.c_str(), SND_CHANNEL_CLIP), 1);
  ASSERT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), S_OK);
  seam::AdvanceMs(300);
  StopSoundChannel(0, SND_CHANNEL_CLIP);
  // Time spent stopped must not use up the clip: 300 ms were played, so 200 remain however long
  // the pause. The clip is then still playing after 199 ms more and finished after 201.
  seam::AdvanceMs(1000);
  ASSERT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), S_OK);
  seam::AdvanceMs(199);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 1);
  seam::AdvanceMs(2);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);

  ASSERT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), S_OK);
  seam::AdvanceMs(300);
  // The first argument of 1 rewinds. The next Play therefore has the full 500 ms ahead and is
  // still running at 499, where without the rewind it would have ended after 200.
  StopSoundChannel(1, SND_CHANNEL_CLIP);
  ASSERT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), S_OK);
  seam::AdvanceMs(499);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 1);
}

TEST_F(SoundEngine, EmptyChannelsAreSilentAndCannotPlay) {
  ASSERT_EQ(CreateSoundDevice(nullptr), 1);
  // The channel numbers -1 and 2 lie outside the two channels and must act like empty ones, not
  // index past the array.
  for (int channel : {SND_CHANNEL_CLIP, SND_CHANNEL_LOOP, -1, 2}) {
    StopSoundChannel(1, channel);
    EXPECT_EQ(IsSoundChannelPlaying(channel), 0);
    EXPECT_EQ(PlaySoundChannel(0, channel), E_FAIL);
  }
  EXPECT_EQ(LoadSoundChannel((dir_ / "missing.wav").c_str(), SND_CHANNEL_CLIP), 0);
  EXPECT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), E_FAIL);
}

TEST_F(SoundEngine, FailedStepsLeaveNothingPlayable) {
  ASSERT_EQ(CreateSoundDevice(nullptr), 1);
  // One step fails before the buffer exists and the other while it is being filled; in both cases
  // the channel must end up null, not holding a half-made buffer.
  const char* steps[] = {"IDirectSound::CreateSoundBuffer", "IDirectSoundBuffer::Lock"};
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    seam::FailCall(step, DSERR_GENERIC);
    EXPECT_EQ(LoadSoundChannel(half_.c_str(), SND_CHANNEL_CLIP), 0);
    EXPECT_EQ(g_soundChannels[SND_CHANNEL_CLIP], nullptr);
    EXPECT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), E_FAIL);
  }
  // The injected failures are spent, so the same file now loads, and the next failure strikes Play
  // alone. Its error code is passed to the caller unchanged.
  ASSERT_EQ(LoadSoundChannel(half_.c_str(), SND_CHANNEL_CLIP), 1);
  seam::FailCall("IDirectSoundBuffer::Play", DSERR_GENERIC);
  EXPECT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), DSERR_GENERIC);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
  EXPECT_TRUE(seam::WavesPlayed().empty());
}

TEST_F(SoundEngine, LostBufferIsRestoredAndRefilledBeforeItPlays) {
  ASSERT_EQ(CreateSoundDevice(nullptr), 1);
  ASSERT_EQ(LoadSoundChannel(half_.c_str(), SND_CHANNEL_CLIP), 1);
  seam::LoseSoundBuffers();
  DWORD status = 0;
  g_soundChannels[SND_CHANNEL_CLIP]->GetStatus(&status);
  EXPECT_TRUE(status & DSBSTATUS_BUFFERLOST);
  // Fails only the first Restore, so Play must try again to reach S_OK.
  seam::FailCall("IDirectSoundBuffer::Restore", DSERR_BUFFERLOST, 1);
  ASSERT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), S_OK);
  g_soundChannels[SND_CHANNEL_CLIP]->GetStatus(&status);
  EXPECT_EQ(status & DSBSTATUS_BUFFERLOST, 0u);
  // Refilled from the reader, which still holds the file.
  LPVOID data = nullptr;
  DWORD bytes = 0;
  // 400 bytes are 200 samples of 16-bit mono, enough to show that the sound data is back and not
  // just the buffer.
  ASSERT_EQ(g_soundChannels[SND_CHANNEL_CLIP]->Lock(0, 400, &data, &bytes, nullptr, nullptr, 0), DS_OK);
  // Half a second at 22050 Hz is 11025 samples, the content half.wav was written with.
  Bytes expected = Samples(11025, 1, 16, 22050);
  EXPECT_EQ(std::memcmp(data, expected.data(), bytes), 0);
  g_soundChannels[SND_CHANNEL_CLIP]->Unlock(data, bytes, nullptr, 0);

  // A device that never gives the buffer back ends the retry with a failed request.
  seam::LoseSoundBuffers();
  // Makes each of the next 400 Restore calls fail. PlaySoundChannel must give up within that
  // number, or a later Restore would succeed and the expected error would not come back.
  for (int n = 1; n <= 400; ++n) seam::FailCall("IDirectSoundBuffer::Restore", DSERR_BUFFERLOST, n);
  EXPECT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), DSERR_BUFFERLOST);
  EXPECT_EQ(IsSoundChannelPlaying(SND_CHANNEL_CLIP), 0);
}

// The mixer runs on the real audio callback; with the real clock its frames and the
// "playing" time agree within one callback buffer.
TEST_F(SoundEngine, RealClockRunAgreesWithTheMixer) {
  seam::UseRealClock();
  ASSERT_EQ(CreateSoundDevice(nullptr), 1);
  std::string clip = File("third.wav", Pcm(2, 44100, 16, 300));
  ASSERT_EQ(LoadSoundChannel(clip.c_str(), SND_CHANNEL_CLIP), 1);
  // Taking the peak also clears it, so the zero expected after the pause covers only the silence
  // before Play.
  seam::TakeSoundOutputPeak();  // earlier tests' output
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(seam::TakeSoundOutputPeak(), 0);
  ASSERT_EQ(PlaySoundChannel(0, SND_CHANNEL_CLIP), S_OK);
  auto start = std::chrono::steady_clock::now();
  // The five-second limit keeps a clip that never ends from hanging the test.
  while (IsSoundChannelPlaying(SND_CHANNEL_CLIP) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // The start time is read after Play has returned, so the measured span can fall just short of
  // 300 ms.
  EXPECT_GE(elapsed, 299);
  EXPECT_LT(elapsed, 400);
  // Frames are counted at 22050 per second although the file has 44100: 300 ms make 6615 mixed
  // frames.
  const int64_t expected = 22050 * 300 / 1000;
  const int64_t mixed = static_cast<int64_t>(seam::MixedFrames(g_soundChannels[SND_CHANNEL_CLIP]));
  EXPECT_LE(std::llabs(mixed - expected), static_cast<int64_t>(seam::SoundCallbackFrames()))
      << "driver " << seam::SoundDriver() << " mixed " << mixed;
  // The tone's peak is half of full scale; resampling may overshoot a little.
  EXPECT_NEAR(seam::TakeSoundOutputPeak(), 16383, 1000);
  // Returns to the hand-moved clock that the other tests advance with AdvanceMs.
  seam::UseVirtualClock(0);
}

}  // namespace
