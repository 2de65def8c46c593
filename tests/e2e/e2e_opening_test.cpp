// The real program's opening as a new user sees it, no key pressed: the loading screen,
// the flight to the station with its credit pages, the arrival, the walk through the door
// into the room and the turn to the board; pictures along the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_run.h"

namespace {

struct Shot {
  int         atMs;
  const char* name;
};
// Times from the window's first frame: the loading screen, credit pages 1 and 3 on the way,
// the station standing still at the arrival, the room after the entry walk.
constexpr Shot kShots[] = {
    {5000, "start.png"}, {13000, "page1.png"}, {36000, "page3.png"},
    {61800, "arrival.png"}, {73000, "room.png"},
};

TEST(E2eOpening, NewUserReachesTheRoomWithoutAKey) {
  std::filesystem::path folder = e2e::FreshFolder("opening");
  for (const char* clip : {"gen0874.wav", "gen0801.wav", "gen0802.wav", "gen0812.wav"})
    e2e::WriteSilentWave(folder / "waveform" / "general" / clip, 22050);
  std::string script;
  for (const Shot& s : kShots) script += std::to_string(s.atMs) + " screenshot " + s.name + "\n";
  script += "80000 close\n";
  // 40 ms idle passes: the flight and the walk are timed by the clock, not by the frames.
  e2e::ScriptedRun how;
  how.nullRenderer = false;
  e2e::RunResult r = e2e::RunScripted(folder, script, how);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  std::string trace = e2e::ReadText(folder / "trace.txt");
  EXPECT_EQ(trace.find("msgbox "), std::string::npos) << trace;
  // The entry walk's speech: the door, the closing door, the greeting at the board.
  size_t door = trace.find("wave play 0 .\\waveform\\general\\gen0801.wav");
  size_t shut = trace.find("wave play 0 .\\waveform\\general\\gen0802.wav");
  size_t greet = trace.find("wave play 0 .\\waveform\\general\\gen0812.wav");
  ASSERT_NE(door, std::string::npos) << trace;
  ASSERT_NE(shut, std::string::npos) << trace;
  ASSERT_NE(greet, std::string::npos) << trace;
  EXPECT_LT(door, shut);
  EXPECT_LT(shut, greet);
  EXPECT_EQ(e2e::ReadText(folder / "userdata.dat").size(), 804u);
  // A black frame packs into a PNG of about 1.5 KB; every picture here shows a scene.
  std::string previous;
  for (const Shot& s : kShots) {
    std::filesystem::path png = folder / "shots" / s.name;
    ASSERT_TRUE(std::filesystem::exists(png)) << s.name << "\n" << trace;
    EXPECT_GT(std::filesystem::file_size(png), 20000u) << s.name;
    std::string bytes = e2e::ReadText(png);
    EXPECT_NE(bytes, previous) << s.name << " is the picture before it";
    previous = bytes;
  }
}

}  // namespace
