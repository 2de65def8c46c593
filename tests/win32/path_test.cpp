/*
 * Checks that ResolvePath turns a Windows name into the path as it is spelt on disk, using a small
 * folder tree made for the test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/win32/layer.h"

namespace fs = std::filesystem;

TEST(ResolvePath, FindsNamesWithoutRegardToCase) {
  fs::path dir = fs::temp_directory_path() / "sumroom_path_test";
  fs::remove_all(dir);
  fs::create_directories(dir / "WaveForm" / "General");
  std::FILE* f = std::fopen((dir / "WaveForm" / "General" / "gen0873.wav").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);

  struct Case { std::string in; std::string out; };
  // Parts that exist take the spelling on disk; from the first missing part on, the given spelling
  // stays, so \WAVEFORM\new\x.wav ends in WaveForm/new/x.wav.
  const Case cases[] = {
      {dir.string() + "\\waveform\\general\\GEN0873.WAV", (dir / "WaveForm/General/gen0873.wav").string()},
      {dir.string() + "/WaveForm/General/gen0873.wav", (dir / "WaveForm/General/gen0873.wav").string()},
      {dir.string() + "\\waveform\\missing.wav", (dir / "WaveForm/missing.wav").string()},
      {dir.string() + "\\WAVEFORM\\new\\x.wav", (dir / "WaveForm/new/x.wav").string()},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ResolvePath(c.in), c.out) << c.in;
  fs::remove_all(dir);
}
