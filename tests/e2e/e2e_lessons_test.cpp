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

TEST(E2eLessons, LFromTheOffModeRunsAllNineLessonsToTheOffMode) {
  const fs::path folder = e2e::FreshFolder("lessons_chain");
  e2e::CopyPlayContent(folder);
  // The lessons run on the clock, not on frames: 100 ms passes keep this long run short.
  // Y ends each workout at its menu; H afterwards only acts in the off mode.
  e2e::ScriptedRun how;
  how.clockStepMs = 100;
  const e2e::RunResult r = e2e::RunScripted(folder,
                                            "80000 key O tap\n81000 key L tap\n1590000 key Y tap\n"
                                            "1625000 key Y tap\n1640000 key H tap\n1655000 close\n",
                                            how);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<std::string> trace = e2e::TraceLines(folder);

  // Each lesson runs once, from its first step to its last, and hands over to the next.
  std::vector<int> order;
  std::vector<std::string> firsts, lasts;
  long lastLine = -1;
  for (long i = 0; i < static_cast<long>(trace.size()); ++i) {
    const int n = lessonOf(trace[i]);
    if (n == 0) continue;
    if (order.empty() || order.back() != n) {
      if (lastLine >= 0) lasts.push_back(trace[lastLine]);
      order.push_back(n);
      firsts.push_back(trace[i]);
    }
    lastLine = i;
  }
  ASSERT_GE(lastLine, 0);
  lasts.push_back(trace[lastLine]);
  ASSERT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const int lastSteps[] = {44, 100, 81, 130, 193, 158, 139, 106, 106};
  for (size_t i = 0; i < order.size(); ++i) {
    const std::string lesson = "debug lesson " + std::to_string(i + 1) + " step ";
    EXPECT_EQ(firsts[i], lesson + "0");
    EXPECT_EQ(lasts[i], lesson + std::to_string(lastSteps[i]));
  }
  // Y at workout 1's menu: the leave clip, then its leave steps into workout 2.
  const long leave = e2e::FindLine(trace, "debug lesson 8 step 100");
  ASSERT_GE(leave, 0);
  EXPECT_GT(e2e::FindLine(trace, "wave play 0 .\\waveform\\general\\gen0861.wav", leave), leave);
  // The second Y ended learn mode: H then opened help.
  EXPECT_GT(e2e::FindLine(trace, "debug script help1 step 0", lastLine), lastLine);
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

TEST(E2eLessons, PicturesOfLessonsFiveToSeven) {
  // Lesson 5's harder table on the grid; lesson 6's carry written small beside the tens of
  // a column sum; lesson 7's pairs that make ten with the ticks walking down them.
  const e2e::StepShot shots[] = {
      {116000, "table.png", "debug lesson 5 step 13", "debug lesson 5 step 14"},
      {191500, "carry.png", "debug lesson 6 step 40", "debug lesson 6 step 41"},
      {237000, "pairs.png", "debug lesson 7 step 14", "debug lesson 7 step 15"},
  };
  e2e::RunForPictures(e2e::FreshFolder("lessons_pictures_5_7"),
                      "80000 key O tap\n81000 key L tap\n84000 key NUMPAD5 tap\n120000 key NUMPAD6 tap\n"
                      "202000 key NUMPAD7 tap\n",
                      shots, 241000);
}

}  // namespace
