// The real program in learn mode: L from the off mode runs the lessons one after another,
// and pictures of each lesson's telling moment fall between the steps that show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_run.h"

namespace {

namespace fs = std::filesystem;

// The lesson number of a "debug lesson <n> step <s>" line, or 0.
int lessonOf(const std::string& line) {
  const std::string prefix = "debug lesson ";
  if (line.rfind(prefix, 0) != 0) return 0;
  return std::stoi(line.substr(prefix.size()));
}

TEST(E2eLessons, LFromTheOffModeRunsTheLessonsInTurn) {
  const fs::path folder = e2e::FreshFolder("lessons_chain");
  e2e::CopyPlayContent(folder);
  // The lessons run on the clock, not on frames: 100 ms passes keep this long run short.
  e2e::ScriptedRun how;
  how.clockStepMs = 100;
  const e2e::RunResult r = e2e::RunScripted(folder, "80000 key O tap\n81000 key L tap\n680000 close\n", how);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<std::string> trace = e2e::TraceLines(folder);

  // Each lesson runs once, from its first step to its last, and hands over to the next.
  std::vector<int> order;
  std::vector<std::string> firsts, lasts;
  std::string previous;
  for (const std::string& line : trace) {
    const int n = lessonOf(line);
    if (n == 0) continue;
    if (order.empty() || order.back() != n) {
      if (!previous.empty()) lasts.push_back(previous);
      order.push_back(n);
      firsts.push_back(line);
    }
    previous = line;
  }
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{1, 2, 3, 4, 5}));
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(firsts[i], "debug lesson " + std::to_string(i + 1) + " step 0");
  ASSERT_GE(lasts.size(), 4u);
  EXPECT_EQ(lasts[0], "debug lesson 1 step 44");
  EXPECT_EQ(lasts[1], "debug lesson 2 step 100");
  EXPECT_EQ(lasts[2], "debug lesson 3 step 81");
  EXPECT_EQ(lasts[3], "debug lesson 4 step 130");
}

TEST(E2eLessons, PicturesOfEachLessonsTellingMoment) {
  // The contents board with the robot pointing along it; counters gathered on the grid;
  // a weight on its way onto the left pan; the letters flying together into MATH. Each
  // next lesson is chosen on the keypad once the picture is taken, which keeps the run short.
  const e2e::StepShot shots[] = {
      {95000, "contents.png", "debug lesson 1 step 10", "debug lesson 2 step 0"},
      {106500, "counters.png", "debug lesson 2 step 9", "debug lesson 2 step 10"},
      {149000, "balance.png", "debug lesson 3 step 16", "debug lesson 3 step 17"},
      {183000, "math.png", "debug lesson 4 step 12", "debug lesson 4 step 13"},
  };
  e2e::RunForPictures(e2e::FreshFolder("lessons_pictures"),
                      "80000 key O tap\n81000 key L tap\n96000 key NUMPAD2 tap\n112000 key NUMPAD3 tap\n"
                      "160000 key NUMPAD4 tap\n",
                      shots, 185000);
}

}  // namespace
