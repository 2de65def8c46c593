// The real program's start with no key pressed: after the opening and the entry walk the
// welcome board runs whole, its three pages with the robot pointing, and ends in the off
// mode. The pictures are placed in the trace between the steps they must fall in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_run.h"

namespace {

namespace fs = std::filesystem;

// Each picture falls between the steps of the page it shows.
constexpr e2e::StepShot kShots[] = {
    {79000, "welcome.png", "debug script help10 step 9", "debug script help10 step 10"},
    {85000, "sounds.png", "debug script help10 step 10", "debug script help10 step 11"},
    {91000, "keys.png", "debug script help10 step 11", "debug script help10 step 12"},
    {100000, "end.png", "debug script help10 step 53", nullptr},
};

TEST(E2eWelcome, FreshStartRunsTheWelcomeBoardToTheOffMode) {
  const fs::path folder = e2e::FreshFolder("welcome");
  const fs::path generated = fs::path(SUMROOM_BINARY_DIR) / "play" / "waveform";
  ASSERT_TRUE(fs::exists(generated)) << generated;
  for (const char* kind : {"general", "help"}) {
    fs::create_directories(folder / "waveform" / kind);
    fs::copy(generated / kind, folder / "waveform" / kind, fs::copy_options::recursive);
  }
  const std::string script = e2e::ShotLines(kShots) + "101000 close\n";
  e2e::ScriptedRun how;
  how.nullRenderer = false;
  const e2e::RunResult r = e2e::RunScripted(folder, script, how);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<std::string> trace = e2e::TraceLines(folder);

  // The welcome board's steps, each once and in order, and its three clips.
  std::vector<std::string> steps, voice;
  for (const std::string& l : trace) {
    if (l.rfind("debug script help", 0) == 0) steps.push_back(l);
    if (l.rfind("wave open ", 0) == 0 && (l.find("\\help\\") != std::string::npos || l.find("gen0873") != std::string::npos))
      voice.push_back(l);
  }
  std::vector<std::string> expected;
  for (int s : {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 51, 52, 53})
    expected.push_back("debug script help10 step " + std::to_string(s));
  EXPECT_EQ(steps, expected);
  const std::vector<std::string> clips = {"wave open .\\waveform\\help\\help3090.wav",
                                          "wave open .\\waveform\\help\\help3091.wav",
                                          "wave open .\\waveform\\general\\gen0873.wav"};
  EXPECT_EQ(voice, clips);

  EXPECT_EQ(e2e::ShotsOutOfPlace(folder, trace, kShots), "");
}

}  // namespace
