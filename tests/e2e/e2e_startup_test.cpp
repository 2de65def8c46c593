// The real program from start-up through the loading screen to Esc: exit code, the
// settings file it leaves, the trace and a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_run.h"
#include "sumroom/shell/settings.h"

namespace {

// The default record as LoadUserSettings creates it in an empty folder.
std::string defaultRecord() {
  std::filesystem::path folder = e2e::FreshFolder("default_record");
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  UserSettings settings{};
  int loaded = LoadUserSettings(&settings);
  std::filesystem::current_path(old);
  EXPECT_EQ(loaded, 1);
  return e2e::ReadText(folder / "userdata.dat");
}

TEST(E2eStartup, EscAfterLoadingExitsCleanlyWithDefaultSettingsSaved) {
  std::filesystem::path folder = e2e::FreshFolder("esc_after_loading");
  std::filesystem::create_directories(folder / "shots");
  // The loop clip of the loading screen, where the tutor looks for it without a disc.
  e2e::WriteSilentWave(folder / "waveform" / "general" / "gen0874.wav", 22050);
  std::ofstream(folder / "input.txt") << "# Esc held a moment at 11 s, during the last loading text\n"
                                         "4000 screenshot loading.png\n"
                                         "11000 key ESCAPE tap\n";
  // ASan's slow unwinder deadlocks inside llvmpipe's JIT; the child always unwinds fast.
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string asanOptions = std::string(asan ? asan : "") + ":fast_unwind_on_malloc=1";
  e2e::RunResult r = e2e::RunSumroom(folder,
                                     {{"ASAN_OPTIONS", asanOptions},
                                      {"SDL_VIDEODRIVER", "offscreen"},
                                      {"SDL_AUDIODRIVER", "dummy"},
                                      {"SUMROOM_WINDOWED", "1"},
                                      {"SUMROOM_CLOCK_STEP_MS", "5"},
                                      {"SUMROOM_INPUT_SCRIPT", (folder / "input.txt").string()},
                                      {"SUMROOM_TRACE", (folder / "trace.txt").string()},
                                      {"SUMROOM_SCREENSHOT_DIR", (folder / "shots").string()}},
                                     240);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;

  std::string record = e2e::ReadText(folder / "userdata.dat");
  EXPECT_EQ(record.size(), 804u);
  EXPECT_EQ(record, defaultRecord());

  std::string trace = e2e::ReadText(folder / "trace.txt");
  EXPECT_EQ(trace.find("msgbox "), std::string::npos) << trace;
  EXPECT_NE(trace.find("wave open .\\waveform\\general\\gen0874.wav"), std::string::npos) << trace;
  EXPECT_NE(trace.find("window destroyed"), std::string::npos) << trace;
  EXPECT_TRUE(std::filesystem::exists(folder / "shots" / "loading.png")) << trace;
}

}  // namespace
