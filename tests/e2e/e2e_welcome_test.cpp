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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

TEST(E2eWelcome, FreshStartRunsTheWelcomeBoardToTheOffMode) {
  const fs::path folder = e2e::FreshFolder("welcome");
  fs::create_directories(folder / "shots");
  const fs::path generated = fs::path(SUMROOM_BINARY_DIR) / "play" / "waveform";
  ASSERT_TRUE(fs::exists(generated)) << generated;
  for (const char* kind : {"general", "help"}) {
    fs::create_directories(folder / "waveform" / kind);
    fs::copy(generated / kind, folder / "waveform" / kind, fs::copy_options::recursive);
  }
  {
    std::ofstream script(folder / "input.txt");
    for (const Shot& s : kShots) script << s.atMs << " screenshot " << s.name << "\n";
    script << "101000 close\n";
  }
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = std::string(asan ? asan : "") + ":fast_unwind_on_malloc=1";
  const e2e::RunResult r = e2e::RunSumroom(folder,
                                           {{"ASAN_OPTIONS", asanOptions},
                                            {"SDL_VIDEODRIVER", "offscreen"},
                                            {"SDL_AUDIODRIVER", "dummy"},
                                            {"SUMROOM_WINDOWED", "1"},
                                            {"SUMROOM_CLOCK_STEP_MS", "40"},
                                            {"SUMROOM_INPUT_SCRIPT", (folder / "input.txt").string()},
                                            {"SUMROOM_TRACE", (folder / "trace.txt").string()},
                                            {"SUMROOM_SCREENSHOT_DIR", (folder / "shots").string()}},
                                           280);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<std::string> trace = Lines(e2e::ReadText(folder / "trace.txt"));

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

  auto indexOf = [&](const std::string& line) {
    for (size_t i = 0; i < trace.size(); ++i)
      if (trace[i] == line) return static_cast<long>(i);
    return -1L;
  };
  for (const Shot& s : kShots) {
    const long shot = indexOf(std::string("screenshot ") + (folder / "shots" / s.name).string());
    const long after = indexOf(s.afterLine);
    ASSERT_GE(shot, 0) << s.name;
    EXPECT_GT(shot, after) << s.name << " was taken before " << s.afterLine;
    if (s.beforeLine) {
      EXPECT_LT(shot, indexOf(s.beforeLine)) << s.name << " was taken after " << s.beforeLine;
    }
    EXPECT_GT(fs::file_size(folder / "shots" / s.name), 20000u) << s.name;
  }
}

}  // namespace
