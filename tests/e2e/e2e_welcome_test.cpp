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

struct Shot {
  int         atMs;
  const char* name;
  const char* afterLine;   // the trace line the picture must follow
  const char* beforeLine;  // and precede (null: the end)
};
constexpr Shot kShots[] = {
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
  std::string script;
  for (const Shot& s : kShots) script += std::to_string(s.atMs) + " screenshot " + s.name + "\n";
  script += "101000 close\n";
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

  for (const Shot& s : kShots) {
    EXPECT_EQ(e2e::ShotOutOfPlace(trace, s.name, s.afterLine, s.beforeLine), "");
    EXPECT_GT(fs::file_size(folder / "shots" / s.name), 20000u) << s.name;
  }
}

}  // namespace
