// The spoken score through the real program: test 1 of tests1 answered four right of five
// by keys, and the Space that ends the test pressed while the score is still being read
// out. The rest of the score still reads the finished test's numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_run.h"

namespace {

namespace fs = std::filesystem;

using e2e::ExactLine;

// Test 1: 1 + 1, 2 + 1, 1 + 3, 2 + 2, 3 + 2 under the automatic answer option; each answer
// shows the next question 3 s later. The third is answered 5 and waits for Return. The
// final message follows the fifth answer by 3 s (about 107.1 s), and the opening phrase of
// the score ("You scored") lasts 0.75 s: the Space at 107.5 s falls inside it.
constexpr const char* kScript =
    "80000 key O tap\n"
    "81000 key T tap\n"
    "84000 key SPACE tap\n"
    "87000 key 2 tap\n"
    "91500 key 3 tap\n"
    "95500 key 5 tap\n"
    "96000 key RETURN tap\n"
    "100000 key 4 tap\n"
    "104000 key 5 tap\n"
    "107500 key SPACE tap\n"
    "112000 close\n";

TEST(E2eScore, SpaceDuringTheSpokenScoreLeavesItsNumbersAlone) {
  const fs::path folder = e2e::FreshFolder("score_space");
  const e2e::RunResult r = e2e::RunBesideContent(folder, kScript);
  ASSERT_FALSE(r.timedOut) << r.stderrText;
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  const std::vector<std::string> trace = e2e::TraceLines(folder);

  const long a5 = e2e::FindLine(trace, "debug board answer question=5 ");
  ASSERT_GT(a5, 0) << "the fifth question was not answered";
  EXPECT_EQ(trace[a5], "debug board answer question=5 right=1 score=4 wrong=1");
  const long finished = ExactLine(trace, "debug board line=0 text=\"WELL DONE      \"", a5);
  ASSERT_GT(finished, a5) << "no final message";
  ASSERT_LT(finished + 5, static_cast<long>(trace.size()));
  EXPECT_EQ(trace[finished + 4], "debug board line=6 text=\"QUESTIONS  5\"");
  EXPECT_EQ(trace[finished + 5], "debug board line=7 text=\"CORRECT    4\"");
  const long stored =
      ExactLine(trace, "debug board result stored=1 test=1 score=4 total=5 folder=0 option=0 user=1", finished);
  EXPECT_GT(stored, finished);

  // The score in its order; the Space (which puts the idle status line back) came while
  // its opening phrase played.
  const long intro = ExactLine(trace, "wave play 0 .\\waveform\\test\\test0540.wav", finished);
  const long ended = ExactLine(trace, "debug board status text=\"Q  SCORE  TOTAL            \"", intro);
  const long right = ExactLine(trace, "wave play 0 .\\waveform\\general\\gen0004.wav", intro);
  const long link = ExactLine(trace, "wave play 0 .\\waveform\\test\\test0541.wav", intro);
  const long asked = ExactLine(trace, "wave play 0 .\\waveform\\general\\gen0005.wav", intro);
  ASSERT_GT(intro, finished) << "the score was not spoken";
  ASSERT_GT(ended, intro) << "the Space did not end the test";
  EXPECT_LT(ended, right) << "the Space came after the right count: it shows nothing";
  EXPECT_GT(right, ended) << "the right count was not spoken after the Space";
  EXPECT_GT(link, right);
  EXPECT_GT(asked, link) << "the questions asked were not read as 5";
  EXPECT_EQ(ExactLine(trace, "wave play 0 .\\waveform\\general\\gen0001.wav", intro), -1) << "read as one question";
  EXPECT_EQ(e2e::FindLine(trace, "debug board result ", stored + 1), -1) << "a second record";

  // One record of 4 right of 5 in "results.dat".
  const std::string results = e2e::ReadText(folder / "results.dat");
  ASSERT_EQ(results.size(), 932u + 40u);
  EXPECT_EQ(e2e::Int32At(results, 932 + 8 + 12), 4);   // score
  EXPECT_EQ(e2e::Int32At(results, 932 + 8 + 16), 5);   // total
}

}  // namespace
