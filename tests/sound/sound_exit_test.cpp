// A program that exits without releasing its sound object (a test, a tool): the audio
// thread must be gone before the mixer's static state is destroyed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/sound/dsound.h"

namespace {

// Registered before the mixer exists, so it runs after the mixer's state is destroyed.
void ExitWithAudioState() { std::_Exit(SDL_WasInit(SDL_INIT_AUDIO) ? 1 : 0); }

void PlayLoopedAndExit() {
  std::atexit(ExitWithAudioState);
  LPDIRECTSOUND sound = nullptr;
  if (DirectSoundCreate(nullptr, &sound, nullptr) != DS_OK) std::_Exit(2);
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
  DSBUFFERDESC desc{DSBUFFERDESC_SIZE, 0, 22050, 0, &format, {}};
  LPDIRECTSOUNDBUFFER buffer = nullptr;
  if (sound->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK) std::_Exit(3);
  LPVOID data = nullptr;
  DWORD bytes = 0;
  if (buffer->Lock(0, 22050, &data, &bytes, nullptr, nullptr, 0) != DS_OK) std::_Exit(4);
  auto* samples = static_cast<int16_t*>(data);
  for (DWORD i = 0; i < bytes / 2; ++i) samples[i] = static_cast<int16_t>((i % 50) * 600 - 15000);
  buffer->Unlock(data, bytes, nullptr, 0);
  if (buffer->Play(0, 0, DSBPLAY_LOOPING) != DS_OK) std::_Exit(5);
  SDL_Delay(100);  // the callback is mixing the loop
  std::exit(0);    // no Release, no ShutdownSound
}

TEST(SoundAtExitDeathTest, DeviceIsClosedBeforeTheMixerStateGoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayLoopedAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
