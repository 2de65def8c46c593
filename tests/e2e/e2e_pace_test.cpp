// The room's pace does not depend on how often the loop comes round: the same run with an
// idle pass every millisecond (many passes to a frame, as on a fast graphics card) and every
// 40 ms (a frame every pass) takes as long over each step of the welcome board's first walk
// and of every lesson's opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int MARK_FROM_MS = 20000, MARK_TO_MS = 95000, MARK_EVERY_MS = 5;

// F1 skips the flight; O leaves the welcome board once its first walk is done; L starts the
// lessons and each keypad digit moves on to the next lesson once the last one has opened.
std::string Script() {
  std::string s = "14000 key F1 tap\n28000 key O tap\n29000 key L tap\n";
  for (int n = 2; n <= 9; ++n) s += std::to_string(35000 + (n - 2) * 7000) + " key NUMPAD" + std::to_string(n) + " tap\n";
  // Screenshot lines draw nothing with the null renderer; their trace lines time the steps.
  for (int t = MARK_FROM_MS; t < MARK_TO_MS; t += MARK_EVERY_MS) s += std::to_string(t) + " screenshot at" + std::to_string(t) + ".png\n";
  return s + std::to_string(MARK_TO_MS) + " close\n";
}

struct Step {
  std::string line;
  int         atMs;  // the last mark before it
};

// The welcome board's and the lessons' step lines, each with its time.
std::vector<Step> TimedSteps(const std::vector<std::string>& trace) {
  std::vector<Step> steps;
  int at = 0;
  for (const std::string& l : trace) {
    if (l.rfind("screenshot ", 0) == 0) {
      const size_t name = l.rfind("/at");
      if (name != std::string::npos) at = std::atoi(l.c_str() + name + 3);
    } else if (l.rfind("debug script help10 step ", 0) == 0 || l.rfind("debug lesson ", 0) == 0) {
      steps.push_back({l, at});
    }
  }
  return steps;
}

// The step number at the end of a step line, and what comes before it: whose step it is.
int StepOf(const std::string& line) { return std::atoi(line.c_str() + line.rfind(' ') + 1); }
std::string BoardOf(const std::string& line) { return line.substr(0, line.rfind(' ')); }

// The opening's steps: the welcome board's first two, and each lesson's up to its third
// (the walk or the spin to the board, the turn, the look at the pupil).
std::vector<Step> Openings(const std::vector<Step>& all) {
  std::vector<Step> out;
  std::string board;
  bool open = false;
  for (const Step& s : all) {
    const std::string prefix = BoardOf(s.line);
    if (prefix != board) {
      board = prefix;
      open = true;
    }
    if (!open) continue;
    out.push_back(s);
    const bool welcome = prefix == "debug script help10 step";
    if (StepOf(s.line) >= (welcome ? 1 : 3)) open = false;
  }
  return out;
}

std::vector<Step> RunAt(int clockStepMs) {
  const fs::path folder = e2e::FreshFolder("pace_" + std::to_string(clockStepMs) + "ms");
  e2e::CopyPlayContent(folder);
  e2e::ScriptedRun how;
  how.clockStepMs = clockStepMs;
  const e2e::RunResult r = e2e::RunScripted(folder, Script(), how);
  EXPECT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return Openings(TimedSteps(e2e::TraceLines(folder)));
}

TEST(E2ePace, EachOpeningStepTakesAsLongAtOneAndAtFortyMsAPass) {
  const std::vector<Step> fine = RunAt(1), coarse = RunAt(40);
  std::vector<std::string> fineLines, coarseLines;
  for (const Step& s : fine) fineLines.push_back(s.line);
  for (const Step& s : coarse) coarseLines.push_back(s.line);
  // The same steps in both: the welcome board's walk, then lessons 1 to 9 each opened.
  ASSERT_EQ(fineLines, coarseLines);
  ASSERT_EQ(std::count_if(fineLines.begin(), fineLines.end(),
                          [](const std::string& l) { return l.rfind("debug lesson ", 0) == 0 && StepOf(l) == 0; }),
            9);
  // Every hand-over between a step and the robot waits for the next update, so a step may
  // end a few updates later when an update comes only every 40 ms.
  constexpr int FEW_FRAMES_MS = 4 * 40;
  for (size_t i = 1; i < fine.size(); ++i) {
    // The time between two boards is the keys', not the pace's.
    if (BoardOf(fine[i].line) != BoardOf(fine[i - 1].line)) continue;
    const int atFine = fine[i].atMs - fine[i - 1].atMs, atCoarse = coarse[i].atMs - coarse[i - 1].atMs;
    EXPECT_NEAR(atFine, atCoarse, FEW_FRAMES_MS) << fine[i - 1].line << " to " << fine[i].line;
  }
}

}  // namespace
