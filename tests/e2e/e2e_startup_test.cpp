// The real program from start-up through the loading screen to Esc: exit code, the
// settings file it leaves, the trace and a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_run.h"

namespace {

TEST(E2eStartup, EscAfterLoadingExitsCleanlyWithDefaultSettingsSaved) {
  std::filesystem::path folder = e2e::FreshFolder("esc_after_loading");
  // The loop clip of the loading screen, where the tutor looks for it without a disc.
  e2e::WriteSilentWave(folder / "waveform" / "general" / "gen0874.wav", 22050);
  e2e::ScriptedRun how;
  how.clockStepMs = 5;
  how.nullRenderer = false;
  how.limitSeconds = 240;
  e2e::RunResult r = e2e::RunScripted(folder,
                                      "# Esc held a moment at 11 s, during the last loading text\n"
                                      "4000 screenshot loading.png\n"
                                      "11000 key ESCAPE tap\n",
                                      how);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;

  std::string record = e2e::ReadText(folder / "userdata.dat");
  EXPECT_EQ(record.size(), 804u);
  EXPECT_EQ(record, e2e::DefaultUserData());

  std::string trace = e2e::ReadText(folder / "trace.txt");
  EXPECT_EQ(trace.find("msgbox "), std::string::npos) << trace;
  EXPECT_NE(trace.find("wave open .\\waveform\\general\\gen0874.wav"), std::string::npos) << trace;
  EXPECT_NE(trace.find("window destroyed"), std::string::npos) << trace;
  EXPECT_TRUE(std::filesystem::exists(folder / "shots" / "loading.png")) << trace;
}

}  // namespace
